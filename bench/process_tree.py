"""The processes of a program under test and their peak resident memory.

The driver makes itself a child subreaper, so that a process which leaves its
parent (a daemonising helper) becomes the driver's child and stays in view."""

import ctypes
import os

PR_SET_CHILD_SUBREAPER = 36
ZOMBIE = "Z"


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER) failed")


def _process_table():
    """Maps each process id to its parent's id and its state letter."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read()
        except OSError:
            continue
        # The command name may hold blanks and parentheses; the fields after it do not.
        state, parent = fields.rpartition(")")[2].split()[:2]
        table[int(entry)] = (int(parent), state)
    return table


def descendants(keep_out=()):
    """Maps each descendant of the driver, outside the subtrees rooted at the
    ids in `keep_out`, to its parent's id and its state letter."""
    table = _process_table()
    children = {}
    for pid, (parent, _) in table.items():
        children.setdefault(parent, []).append(pid)
    found = {}
    pending = [pid for pid in children.get(os.getpid(), []) if pid not in keep_out]
    while pending:
        pid = pending.pop()
        found[pid] = table[pid]
        pending.extend(children.get(pid, []))
    return found


def peak_rss_kib(pid):
    """The process's peak resident set size (VmHWM) in KiB; 0 once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0
