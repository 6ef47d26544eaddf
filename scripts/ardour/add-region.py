"""Adds the input to a saved Ardour session: one region at the start of the "Render" track, made of
the given mono files in the session's audio folder, with fades and gain envelope off so the plug-in
receives the samples unchanged. ardour7-lua cannot import audio itself.

Usage: add-region.py SESSION_FILE INPUT_LENGTH FILE...   (INPUT_LENGTH as create-session.lua prints it)
"""
import sys
import xml.etree.ElementTree as ElementTree

session_file, length, files = sys.argv[1], sys.argv[2], sys.argv[3:]
tree = ElementTree.parse(session_file)
session = tree.getroot()
next_id = int(session.get("id-counter")) + 1
origin = length.split("@", 1)[1]  # the position of time zero in the length's own time domain

source_ids = []
for name in files:
    source_ids.append(str(next_id))
    next_id += 1
    ElementTree.SubElement(session.find("Sources"), "Source", {
        "name": name, "type": "audio", "flags": "", "id": source_ids[-1], "channel": "0", "origin": ""})

track = next(r for r in session.find("Routes") if r.get("name") == "Render")
playlist = next(p for p in session.find("Playlists") if p.get("id") == track.get("audio-playlist"))
region = {
    "name": "input", "id": str(next_id), "type": "audio", "channels": str(len(files)),
    "start": origin, "length": length, "sync-position": origin, "ancestral-start": origin,
    "ancestral-length": origin + "@" + origin, "stretch": "1", "shift": "1", "layering-index": "0",
    "muted": "0", "opaque": "1", "whole-file": "0", "import": "1", "scale-amplitude": "1",
    "envelope-active": "0", "default-fade-in": "0", "default-fade-out": "0",
    "fade-in-active": "0", "fade-out-active": "0"}
for channel, source_id in enumerate(source_ids):
    region["source-%d" % channel] = source_id
    region["master-source-%d" % channel] = source_id
ElementTree.SubElement(playlist, "Region", region)
session.set("id-counter", str(next_id + 1))
tree.write(session_file, xml_declaration=True, encoding="UTF-8")
