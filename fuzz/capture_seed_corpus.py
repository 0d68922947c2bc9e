#!/usr/bin/env python3
"""Captures the bytes tarnwick-cli sends for its printer actions into the interpreter fuzzer's
seed corpus: a listener on a loopback address takes the print and configuration ports, each
connection's bytes become one file (prefixed with the fuzzer's piece byte, 0: all at once).

usage: fuzz/capture_seed_corpus.py BUILD/bin/tarnwick-cli fuzz/corpus/escpos [127.0.0.N]
"""
import os
import socket
import subprocess
import sys
import threading

cli, out = sys.argv[1], sys.argv[2]
address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.201"
os.makedirs(out, exist_ok=True)
captured = []
label = ["none"]


def serve(port):
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((address, port))
    server.listen(8)
    while True:
        conn, _ = server.accept()
        data = b""
        while chunk := conn.recv(65536):
            data += chunk
        conn.close()
        if data:
            captured.append((label[0], port, data))


for port in (9100, 4000):
    threading.Thread(target=serve, args=(port,), daemon=True).start()

ACTIONS = [
    ["send", "Receipt 收据 total 12.50"], ["cut"], ["drawer"], ["traditional"],
    ["--model", "58", "traditional"], ["codepage-print"], ["codepage", "16"],
    ["print-h"], ["delta", "A"], ["buzzer", "on"], ["density", "dark"],
    ["bm-sensitivity", "3", "5"], ["printer-baud", "115200"], ["usb-mode", "vcom"],
    ["blackmark", "on"], ["bm-length", "30"], ["bm-cut", "10", "--reverse"], ["bm-start", "5"],
    ["bm-ticket", "2"], ["dip", "p80", "E5"], ["dip", "p58", "21"], ["dip", "p76e", "0x40"],
    ["bluetooth", "--name", "Till-7", "--pin", "2468", "--user", "shop"],
    ["net-all", "192.168.1.50", "255.255.255.0", "192.168.1.1"],
    ["net-everything", "10.0.0.9", "255.0.0.0", "10.0.0.1", "Cafe", "s3cret", "WPA2_AES_PSK"],
] + [["barcode", str(position), "80"] for position in range(9)]

for number, action in enumerate(ACTIONS):
    label[0] = "%02d-%s" % (number, "-".join(a for a in action if not a.startswith("-"))[:24])
    before = len(captured)
    subprocess.run([cli, "--ini", "/nonexistent.ini", "--port", "net", "--ip", address,
                    "--timeout", "1"] + action, capture_output=True, timeout=60)
    for _ in range(50):
        if len(captured) > before:
            break
        threading.Event().wait(0.02)
    threading.Event().wait(0.1)

for index, (name, port, data) in enumerate(captured):
    safe = "".join(c if c.isalnum() or c in "-_" else "_" for c in name)
    with open(os.path.join(out, "%s-%d-%d.bin" % (safe, port, index)), "wb") as f:
        f.write(b"\x00" + data)
print("%d files" % len(captured))
