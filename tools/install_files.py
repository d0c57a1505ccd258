#!/usr/bin/env python3
"""The files of an installation directory, for the sample installation and for the installer.

  install_files.py DIR   writes the starting files a new installation gets:
                         DIR/ProfileIndex.dat (the root, no games), DIR/defaultprofile/no.vpr
                         (the default shown with the root selected) and an empty DIR/profile/
tools/make_sample_install.py builds the sample installation from the same pieces.
"""
import pathlib
import struct
import sys

NAME_BYTES = 30
TEXT_BYTES = 256
ASSIGNMENTS = 14
PROFILE_BYTES = 4888
ROOT_TITLE = "Games"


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
    """A .vpr file: `assigned` maps an assignment number to (key text, steps); others are None."""
    assigned = assigned or {}
    body = b"".join(assignment(*assigned.get(k, ("None ",))) for k in range(ASSIGNMENTS))
    data = field(name, NAME_BYTES) + body
    assert len(data) == PROFILE_BYTES
    return data


def game_index(games):
    """ProfileIndex.dat for {game: [players]}, in the order the editor writes it."""
    lines = ["[Games]", f"RootTitle={ROOT_TITLE}", f"Number={len(games)}"]
    lines += [f"{i}={game}" for i, game in enumerate(games)]
    for game, players in games.items():
        lines += [f"[{game}]", f"Number={len(players)}"]
        lines += [f"{j}={player}" for j, player in enumerate(players)]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def write_starting_files(out, games=None):
    """The index of `games` (none by default), the root's default profile and profile/."""
    games = games or {}
    (out / "defaultprofile").mkdir(parents=True, exist_ok=True)
    (out / "profile").mkdir(parents=True, exist_ok=True)
    (out / "defaultprofile" / "no.vpr").write_bytes(profile("NoProfile"))
    (out / "ProfileIndex.dat").write_bytes(game_index(games))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_starting_files(pathlib.Path(sys.argv[1]))
