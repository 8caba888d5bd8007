#!/usr/bin/env python3
"""Reduces a trail of the report-definition fuzz target to the fewest inputs that still
end in the same broken promise: a finding that needs earlier inputs (the target's forms
live across inputs) cannot be shown by its last input alone.

    QUILLON_FUZZ_TRAIL=trail.bin build-fuzz/fuzz/fuzz_report_definition ... (until a finding)
    python3 scripts/fuzz-reduce-trail.py trail.bin OUT_FOLDER ["broken promise text"]

OUT_FOLDER gets the inputs in order (input-0.QR2, ...) and their trail (reduced.bin), which
QUILLON_FUZZ_REPLAY=reduced.bin runs again."""
import os
import struct
import subprocess
import sys

TARGET = os.path.join(os.path.dirname(__file__), '..', 'build-fuzz', 'fuzz', 'fuzz_report_definition')
SEED = os.path.join(os.path.dirname(__file__), '..', 'fuzz', 'corpus', 'reportdefinition', 'empty.QR2')


def read_trail(path):
    data = open(path, 'rb').read()
    inputs, at = [], 0
    while at + 4 <= len(data):
        (length,) = struct.unpack('<I', data[at:at + 4])
        inputs.append(data[at + 4:at + 4 + length])
        at += 4 + length
    return inputs


def write_trail(inputs, path):
    with open(path, 'wb') as out:
        for bytes_ in inputs:
            out.write(struct.pack('<I', len(bytes_)) + bytes_)


def main():
    trail, folder = sys.argv[1], sys.argv[2]
    promise = (sys.argv[3] if len(sys.argv) > 3 else 'broken promise').encode()
    os.makedirs(folder, exist_ok=True)
    attempt = os.path.join(folder, 'attempt.bin')

    def fails(inputs):
        write_trail(inputs, attempt)
        env = dict(os.environ, QUILLON_FUZZ_REPLAY=attempt)
        env.pop('QUILLON_FUZZ_TRAIL', None)
        run = subprocess.run([TARGET, '-runs=1', SEED], env=env, capture_output=True)
        return promise in run.stderr

    inputs = read_trail(trail)
    last, before = inputs[-1], inputs[:-1]
    if not fails(before + [last]):
        sys.exit('the trail does not end in that finding')
    # The nearest earlier inputs are the likeliest cause: the shortest tail first...
    low, high = 0, len(before)
    while high - low > 1:
        middle = (low + high) // 2
        if fails(before[middle:] + [last]):
            low = middle
        else:
            high = middle
    if not fails(before[low:] + [last]):
        low = len(before)
    before = before[low:]
    # ...then single inputs and runs of them left out while the finding stays.
    chunk = max(1, len(before) // 2)
    while before:
        for start in range(0, len(before), chunk):
            fewer = before[:start] + before[start + chunk:]
            if fails(fewer + [last]):
                before = fewer
                break
        else:
            if chunk == 1:
                break
            chunk = max(1, chunk // 2)
    reduced = before + [last]
    write_trail(reduced, os.path.join(folder, 'reduced.bin'))
    for number, bytes_ in enumerate(reduced):
        open(os.path.join(folder, 'input-%d.QR2' % number), 'wb').write(bytes_)
    os.remove(attempt)
    print('%d of %d inputs: %s' % (len(reduced), len(inputs), folder))


if __name__ == '__main__':
    main()
