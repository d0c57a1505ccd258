#!/usr/bin/env python3
"""Writes the sample installation that tools/run.sh starts the programs over (committed output).

  tools/sample_install/ProfileIndex.dat        games Doom (Ann, Bob) and Quake (Cid, Dee)
  tools/sample_install/profile/<game>/<p>.vpr  one profile per player; Ann has Ctrl+C on button 1
  tools/sample_install/defaultprofile/*.vpr    the no-game default and one default per game
  tools/sample_install/settings.reg            the remembered game and player, language 0
The installation path itself ("Path") is written where the installation is laid out.
"""
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent / "sample_install"
NAME_BYTES = 30
TEXT_BYTES = 256
ASSIGNMENTS = 14
PANEL_1 = 4  # button 1's panel edits assignment 4
GAMES = {"Doom": ["Ann", "Bob"], "Quake": ["Cid", "Dee"]}


def field(text, width):
    data = text.encode("cp1252")
    assert len(data) < width
    return data + b"\0" * (width - len(data))


def assignment(text, steps=()):
    codes = b"".join(bytes(step) for step in steps)
    counts = bytes(len(step) for step in steps) + b"\0" * (10 - len(steps))
    record = struct.pack("B", len(codes)) + counts + codes + b"\0" * (80 - len(codes))
    return field(text, TEXT_BYTES) + record


def profile(name, assigned=None):
    assigned = assigned or {}
    body = b"".join(assignment(*assigned.get(k, ("None ",))) for k in range(ASSIGNMENTS))
    data = field(name, NAME_BYTES) + body
    assert len(data) == 4888
    return data


def main():
    (OUT / "defaultprofile").mkdir(parents=True, exist_ok=True)
    (OUT / "defaultprofile" / "no.vpr").write_bytes(profile("NoProfile"))
    index = ["[Games]", "RootTitle=Games", f"Number={len(GAMES)}"]
    index += [f"{i}={game}" for i, game in enumerate(GAMES)]
    for game, players in GAMES.items():
        (OUT / "defaultprofile" / f"{game}.vpr").write_bytes(profile("NoProfile"))
        folder = OUT / "profile" / game
        folder.mkdir(parents=True, exist_ok=True)
        index += [f"[{game}]", f"Number={len(players)}"]
        index += [f"{j}={player}" for j, player in enumerate(players)]
        for player in players:
            assigned = {PANEL_1: ("Ctrl+C ", [[0x1D, 0x2E]])} if player == "Ann" else {}
            (folder / f"{player}.vpr").write_bytes(profile(player, assigned))
    (OUT / "ProfileIndex.dat").write_bytes(("\r\n".join(index) + "\r\n").encode("cp1252"))
    (OUT / "settings.reg").write_bytes(
        b"REGEDIT4\r\n\r\n"
        b"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion]\r\n"
        b"\"Language\"=dword:00000000\r\n"
        b"\"CurrentGame\"=\"Doom\"\r\n"
        b"\"CurrentPlayer\"=\"Bob\"\r\n")


if __name__ == "__main__":
    main()
