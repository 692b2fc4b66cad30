#!/usr/bin/env python3
"""The class report's HTML page in a real browser: headless Chromium loads the fixture class's
page from a local server that is also its only proxy, so that every request the page makes
reaches the server and is counted; the screenshot must show each learner's chart drawn (the
speed and the accuracy lines inside each chart's frame) and the keyboard map's weak keys.

    class_page_check.py CHROMIUM KEYWISE SOURCE_DIR [PICTURE]

PICTURE, when given, is where the top of the page is saved (the README's picture)."""

import http.server
import os
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402

FRAME = (0xEE, 0xF4, 0xFB)  # the chart's background
SPEED = (0x1F, 0x5F, 0xA8)
ACCURACY = (0xC0, 0x5A, 0x00)
WEAKEST = (0xC6, 0x28, 0x28)  # the keyboard map's darkest shade


def near(pixel, colour, spread=48):
    return all(abs(a - b) <= spread for a, b in zip(pixel, colour))


def serve(page):
    requests = []

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self):
            # What was asked, and the page that asked for it (a browser names it as the
            # referrer of what a page asks for over HTTP; a CONNECT for HTTPS names none).
            requests.append((self.command, self.path, self.headers.get("Referer", "")))
            if self.path.endswith("/class.html") or self.path.endswith("/blank.html"):
                body = page if self.path.endswith("/class.html") else b"<p>blank</p>"
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            else:
                self.send_error(404)

        do_GET = do_HEAD = do_POST = do_CONNECT = answer

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, requests


def screenshot(chromium, url, port, png, size, profile):
    command = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               f"--user-data-dir={profile}", f"--proxy-server=http://127.0.0.1:{port}",
               "--proxy-bypass-list=<-loopback>", "--hide-scrollbars",
               f"--window-size={size}", f"--screenshot={png}", url]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=120)


def bands(rows, colour, least):
    """The runs of rows holding at least `least` pixels of `colour`, with the columns from the
    first to the last of them: one a chart (its lines cross the frame, so the pixels of a row
    are counted, not a stretch of them)."""
    found, start = [], None
    for y, row in enumerate(rows + [[]]):
        xs = [x for x, pixel in enumerate(row) if pixel == colour]
        if len(xs) >= least:
            if start is None:
                start, left, right = y, xs[0], xs[-1]
            left, right = min(left, xs[0]), max(right, xs[-1])
        elif start is not None:
            # A line drawn along a row covers the frame there: a gap of a few rows is the same
            # chart.
            if found and start - found[-1][1] <= 12:
                start, left, right = found[-1][0], min(left, found[-1][2]), max(right, found[-1][3])
                found.pop()
            found.append((start, y - 1, left, right))
            start = None
    return found


def main():
    chromium, keywise, source = sys.argv[1:4]
    picture = sys.argv[4] if len(sys.argv) > 4 else None
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        html = os.path.join(scratch, "class.html")
        env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"))
        subprocess.run([keywise, "class", "report", os.path.join(source, "tests/fixtures/class"),
                        "--html", html], check=True, env=env)
        with open(html, "rb") as f:
            page = f.read()
        server, requests = serve(page)
        port = server.server_address[1]
        origin = f"http://127.0.0.1:{port}"
        # The browser's own traffic (its clock, updates, accounts), on a blank page first: the
        # hosts it reaches then by HTTPS are its own.
        png = os.path.join(scratch, "page.png")
        screenshot(chromium, origin + "/blank.html", port, png, "400,300",
                   os.path.join(scratch, "blank"))
        own_hosts = {path for command, path, _ in requests if command == "CONNECT"}
        del requests[:]
        screenshot(chromium, origin + "/class.html", port, png, "1000,3200",
                   os.path.join(scratch, "profile"))
        if picture:
            screenshot(chromium, origin + "/class.html", port, picture, "1000,1240",
                       os.path.join(scratch, "picture"))
        server.shutdown()
        page_url = origin + "/class.html"
        loaded = any(path in (page_url, "/class.html") for _, path, _ in requests)
        if not loaded:
            failures.append(f"the page was never loaded through the server: {requests}")
        # Chromium asks for a site's icon by itself; the page names none.
        outside = [(command, path) for command, path, referrer in requests
                   if (referrer.startswith(origin) and not path.endswith("/favicon.ico"))
                   or (command == "CONNECT" and path not in own_hosts)]
        if outside:
            failures.append(f"the page asked for something outside itself: {outside}")
        rows = read_png(png)
    charts = bands(rows, FRAME, 300)
    if len(charts) != 2:  # anna and ben have races, chloé none
        failures.append(f"{len(charts)} chart frames found, not 2")
    for top, bottom, left, right in charts:
        inside = [p for row in rows[top:bottom + 1] for p in row[left:right + 1]]
        for name, colour in (("speed", SPEED), ("accuracy", ACCURACY)):
            drawn = sum(1 for p in inside if near(p, colour))
            if drawn < 200:
                failures.append(f"the chart at rows {top}-{bottom}: its {name} line is not drawn "
                                f"({drawn} pixels)")
    weakest = sum(1 for row in rows for p in row if near(p, WEAKEST, 16))
    if weakest < 200:
        failures.append(f"no weakest key is shaded on a keyboard map ({weakest} pixels)")
    for failure in failures:
        print(f"class_page_check: {failure}", file=sys.stderr)
    if not failures:
        print(f"class_page_check: {len(charts)} charts drawn; the page asked for nothing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
