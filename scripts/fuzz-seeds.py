#!/usr/bin/env python3
"""Makes the fuzz targets' seeds that are bytes rather than text: browser session files, a
small places.sqlite, command lines split at NUL bytes. Usage: fuzz-seeds.py FOLDER (one
subfolder per target)."""
import json
import os
import sqlite3
import struct
import sys
import tempfile

out = sys.argv[1]


def put(target, name, data):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())



def le32(v):
    return struct.pack("<i", v)


# An LZ4 block of one run of literals, which any LZ4 reader unpacks.
def lz4_literals(data):
    n = len(data)
    block = bytes([min(n, 15) << 4])
    left = n - 15
    while left >= 0:
        block += bytes([min(left, 255)])
        left -= 255
    return block + data


session = json.dumps({"windows": [
    {"tabs": [{"entries": [{"url": "https://a.example/", "title": "A"},
                           {"url": "http://b.example/", "title": "B \u00e9"}], "index": 2},
              {"entries": [], "index": 9}]},
    {"tabs": [{"entries": [{"url": "https://c.example/"}], "index": -1}]}]}).encode()
put("firefox_session", "recovery.jsonlz4", b"mozLz40\0" + le32(len(session)) + lz4_literals(session))
put("firefox_session", "oversized.jsonlz4", b"mozLz40\0" + le32(1 << 30) + lz4_literals(b"{}"))


def record(command, body):
    return struct.pack("<H", len(body) + 1) + bytes([command]) + body


def ids(*values):
    return b"".join(le32(v) for v in values)


def pickled(data):
    b = le32(len(data)) + data
    return b + b"\0" * (-len(b) % 4)


def pickled16(text):
    units = text.encode("utf-16-le")
    b = le32(len(units) // 2) + units
    return b + b"\0" * (-len(b) % 4)


def navigation(tab, index, url, title):
    payload = ids(tab, index) + pickled(url) + pickled16(title) + pickled(b"state")
    return record(6, le32(len(payload)) + payload)


put("chromium_session", "Session_1", b"SNSS" + le32(3) + record(0, ids(1, 1)) +
    record(2, ids(1, 1)) + navigation(1, 0, b"https://first.example/", "First") +
    navigation(1, 1, b"https://then.example/", "Then") + record(7, ids(1, 0)) +
    record(0, ids(1, 2)) + navigation(2, 0, b"http://two.example/", "Two") +
    record(16, ids(2)) + record(17, ids(9)) + record(24, ids(1, 0, 1)) +
    record(5, ids(1, 1)) + record(11, ids(1, 1)))

# A places.sqlite as far as the import reads it: roots, nested folders, tags, notes.
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "places.sqlite")
    db = sqlite3.connect(path)
    db.executescript("""
PRAGMA page_size=512;
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,
  description TEXT);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,
  parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);
CREATE TABLE moz_anno_attributes (id INTEGER PRIMARY KEY, name VARCHAR(32));
CREATE TABLE moz_items_annos (id INTEGER PRIMARY KEY, item_id INTEGER,
  anno_attribute_id INTEGER, content LONGVARCHAR);
INSERT INTO moz_places VALUES (1, 'https://a.example/', 'x', 'page'), (2, 'http://b.example/',
  NULL, NULL);
INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),
  (2, 2, NULL, 1, 0, 'menu', 'menu________'), (4, 2, NULL, 1, 1, 'tags', 'tags________'),
  (10, 2, NULL, 2, 0, 'Tools', 'a1'), (11, 2, NULL, 10, 0, 'Web', 'a2'),
  (12, 1, 2, 11, 0, 'B', 'a3'), (13, 3, NULL, 2, 1, NULL, 'a4'), (14, 1, 1, 2, 2, 'A', 'a5'),
  (20, 2, NULL, 4, 0, 'news', 'a8'), (21, 1, 1, 20, 0, NULL, 'a9');
INSERT INTO moz_anno_attributes VALUES (1, 'bookmarkProperties/description');
INSERT INTO moz_items_annos VALUES (1, 12, 1, 'note');
""")
    db.commit()
    db.close()
    with open(path, "rb") as f:
        put("firefox_places", "places.sqlite", f.read())

for name, words in {
    "list": [b"list", b"--json", b"--query", b"Rating > 3"],
    "add": [b"add", b"https://a.example/", b"--category", b"Caf\xc3\xa9", b"--password", b"-"],
    "rename": [b"category", b"rename", b"Old", b"New", b"--"],
    "export": [b"export", b"--type=csv", b"out.csv", b"--order", b"description"],
    "print": [b"print", b"x.pdf", b"--fields", b"Location,Rating", b"--query", b"@saved"],
    "bad": [b"import", b"\xff\xfe", b"--type"],
    "window": [b"-platform", b"offscreen", b"--help"],
}.items():
    put("command_line", name, b"\0".join(words))
