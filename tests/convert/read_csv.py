#!/usr/bin/env python3
"""Reads a CSV file with Python's csv module as a spreadsheet's CSV (UTF-8, RFC 4180) and prints
each row as its fields' reprs joined by " | ", so that a test sees every field exactly.
usage: read_csv.py FILE.csv
"""
import csv
import sys

with open(sys.argv[1], encoding="utf-8", newline="") as f:
    for row in csv.reader(f, strict=True):
        print(" | ".join(repr(field) for field in row))
