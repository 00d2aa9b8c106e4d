#!/usr/bin/python3
"""A loopback web server that answers every request with "200 OK" after a delay (seconds,
the second argument), on the port given first. Used by notifications.sh and
gui_and_cli_together.sh."""

import http.server
import sys
import time

DELAY = float(sys.argv[2])


class Slow(http.server.BaseHTTPRequestHandler):
    def answer(self, body):
        time.sleep(DELAY)
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return body

    def do_HEAD(self):
        self.answer(b"")

    def do_GET(self):
        self.wfile.write(self.answer(b"<html><title>slow</title></html>"))

    def log_message(self, *_):
        pass


http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Slow).serve_forever()
