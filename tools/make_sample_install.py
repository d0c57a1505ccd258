#!/usr/bin/env python3
"""Writes the sample installation that tools/run.sh starts the programs over (committed output).

  tools/sample_install/ProfileIndex.dat        games Doom (Ann, Bob) and Quake (Cid, Dee)
  tools/sample_install/profile/<game>/<p>.vpr  one profile per player; Ann has Ctrl+C on button 1
  tools/sample_install/defaultprofile/*.vpr    the no-game default and one default per game
  tools/sample_install/settings.reg            the remembered game and player, language 0
The installation path itself ("Path") is written where the installation is laid out. The file
formats are tools/install_files.py's, which also writes a new installation's starting files.
"""
import pathlib

from install_files import profile, write_starting_files

OUT = pathlib.Path(__file__).resolve().parent / "sample_install"
PANEL_1 = 4  # button 1's panel edits assignment 4
GAMES = {"Doom": ["Ann", "Bob"], "Quake": ["Cid", "Dee"]}


def main():
    write_starting_files(OUT, GAMES)
    for game, players in GAMES.items():
        (OUT / "defaultprofile" / f"{game}.vpr").write_bytes(profile("NoProfile"))
        folder = OUT / "profile" / game
        folder.mkdir(parents=True, exist_ok=True)
        for player in players:
            assigned = {PANEL_1: ("Ctrl+C ", [[0x1D, 0x2E]])} if player == "Ann" else {}
            (folder / f"{player}.vpr").write_bytes(profile(player, assigned))
    (OUT / "settings.reg").write_bytes(
        b"REGEDIT4\r\n\r\n"
        b"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zolvan\\Brannoc 2\\CurrentVersion]\r\n"
        b"\"Language\"=dword:00000000\r\n"
        b"\"CurrentGame\"=\"Doom\"\r\n"
        b"\"CurrentPlayer\"=\"Bob\"\r\n")


if __name__ == "__main__":
    main()
