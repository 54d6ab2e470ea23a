#!/usr/bin/env python3
"""Lists the includes between the plug-in's folders and fails on one that runs upward or across a
floor, or on an include cycle anywhere in the plug-in's code (a file's header and source count as
one piece: a.cpp including b.h, b.cpp including a.h is a cycle).

The floors, top down; an include may only point to a lower floor:
  plugin (the composition room)
  settings_ui > scoreboard, rail (the settings window draws the rail; the rail never includes it)
  family, ui
  client > game
  core, render
"""
import os
import re
import sys

RANK = {'core': 0, 'render': 0, 'game': 1, 'client': 2, 'family': 3, 'ui': 3, 'rail': 4, 'scoreboard': 4,
        'settings_ui': 5, 'plugin': 6}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def plugin_files(root):
    """Every source of a floor, its subfolders' (ui/strings) included."""
    for folder in sorted(RANK):
        base = os.path.join(root, folder)
        for where, folders, names in sorted(os.walk(base)) if os.path.isdir(base) else []:
            folders.sort()
            for name in sorted(names):
                if name.endswith(('.cpp', '.h', '.S')):
                    yield os.path.relpath(os.path.join(where, name), root).replace(os.sep, '/')


def includes_of(root, path):
    with open(os.path.join(root, path), errors='replace') as source:
        for line in source:
            match = INCLUDE.match(line)
            if match and match.group(1).split('/')[0] in RANK:
                yield match.group(1)


def find_cycle(graph):
    state = {}
    def visit(node, trail):
        state[node] = 'open'
        for nxt in graph.get(node, ()):
            if state.get(nxt) == 'open':
                return trail + [node, nxt]
            if nxt not in state:
                found = visit(nxt, trail + [node])
                if found:
                    return found
        state[node] = 'done'
        return None
    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    upward, graph, crossing = [], {}, 0
    for path in plugin_files(root):
        folder = path.split('/')[0]
        for included in includes_of(root, path):
            target = included.split('/')[0]
            unit, target_unit = os.path.splitext(path)[0], os.path.splitext(included)[0]
            if unit != target_unit:
                graph.setdefault(unit, []).append(target_unit)
            if target == folder:
                continue
            crossing += 1
            if RANK[target] >= RANK[folder]:
                upward.append('%s -> %s' % (path, included))
    print('%d includes between folders' % crossing)
    for line in upward:
        print('runs up or across: ' + line)
    cycle = find_cycle(graph)
    if cycle:
        print('include cycle: ' + ' -> '.join(cycle))
    return 1 if upward or cycle else 0


if __name__ == '__main__':
    sys.exit(main())
