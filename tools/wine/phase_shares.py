"""The driver host's CPU share in each spell of a host probe beside its idle share.

Usage: python3 phase_shares.py RUN_FOLDER SAMPLES BUSY_PHASE LABEL

The probe writes "phase NAME start|end at MS" lines into RUN_FOLDER/probe.txt for the spells idle,
BUSY_PHASE and idle2; SAMPLES holds "ms name pid ns" lines of the host's CPU time
(tools/wine/prefix_processes.sh). Prints each spell's share and the busy spell's ratio to the mean
of the two idle spells, marked OVER above 1.2 times; exits 1 when a spell has no samples.
"""
import os
import sys

LIMIT = 1.2


def main(run, samples_path, busy, label):
    phases = {}
    for line in open(os.path.join(run, "probe.txt")):
        parts = line.split()
        if parts and parts[0] == "phase":
            phases.setdefault(parts[1], {})[parts[3]] = int(parts[5])
    samples = []
    for line in open(samples_path):
        ms, _name, pid, ns = line.split()
        samples.append((int(ms), int(pid), int(ns)))

    def share(name):
        """The host's CPU share (% of one core) between its first and last sample in the phase."""
        start, end = phases[name]["start"], phases[name]["end"]
        inside = [s for s in samples if start <= s[0] <= end]
        if len(inside) < 2:
            return None
        pid = max(set(s[1] for s in inside), key=[s[1] for s in inside].count)
        inside = [s for s in inside if s[1] == pid]
        if len(inside) < 2 or inside[-1][0] == inside[0][0]:
            return None
        return (inside[-1][2] - inside[0][2]) / 1e6 / (inside[-1][0] - inside[0][0]) * 100

    shares = {name: share(name) for name in ("idle", busy, "idle2")}
    for name, value in shares.items():
        print(f"host CPU {name:6s} {value:.4f} %" if value is not None else f"host CPU {name}: no samples")
    if None in shares.values():
        return 1
    idle = (shares["idle"] + shares["idle2"]) / 2
    ratio = shares[busy] / idle if idle > 0 else float("inf")
    mark = "OVER" if ratio > LIMIT else "ok"
    print(f"{label} / idle mean: {ratio:.2f}x (limit {LIMIT}x) {mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
