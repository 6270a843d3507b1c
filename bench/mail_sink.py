#!/usr/bin/python3
# A local SMTP server for bench_mail: accepts every message and discards it. It listens on a
# free port of 127.0.0.1, prints that port on one line, and serves until its standard input
# closes (the bench ends it by closing the pipe). Needs Debian's python3-aiosmtpd
# (/usr/bin/python3, not another interpreter on PATH).
import asyncio
import socket
import sys

from aiosmtpd.handlers import Sink
from aiosmtpd.smtp import SMTP


async def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    loop = asyncio.get_running_loop()
    handler = Sink()
    server = await loop.create_server(
        lambda: SMTP(handler, hostname="bench.local", data_size_limit=None), sock=listener)
    print(listener.getsockname()[1], flush=True)
    # Serve until the bench closes our standard input.
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()
    await server.wait_closed()


asyncio.run(main())
