#!/usr/bin/env python3
"""A UDP relay between one client and one server on this machine, holding each datagram back for a while.

The client sends to 127.0.0.1:LISTEN; the relay passes what it gets on to 127.0.0.1:TARGET from a socket of its
own and returns the server's answers to the client's last address. Each datagram waits DELAY ms (plus or minus a
random JITTER ms, which reorders them) in either direction. With --log FILE it writes one line a second: the
seconds since the start and the datagrams passed on to the server and to the client in that second, so that a
silent side shows.

    udp_relay.py LISTEN TARGET [--delay MS] [--jitter MS] [--log FILE]

Runs until killed. Meant for private network namespaces (tests/netplay/in_private_netns.sh).
"""
import argparse
import heapq
import random
import select
import socket
import sys
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("listen", type=int)
    parser.add_argument("target", type=int)
    parser.add_argument("--delay", type=float, default=0.0, help="milliseconds each way")
    parser.add_argument("--jitter", type=float, default=0.0, help="milliseconds either side of the delay")
    parser.add_argument("--log", default="")
    args = parser.parse_args()

    front = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    front.bind(("127.0.0.1", args.listen))
    back = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    back.bind(("127.0.0.1", 0))
    server = ("127.0.0.1", args.target)
    for s in (front, back):
        s.setblocking(False)
    client = None
    queue = []  # (due, order, to_server, bytes)
    order = 0
    start = time.monotonic()
    log = open(args.log, "w", buffering=1) if args.log else None
    counted_second = 0
    to_server = to_client = 0
    print(f"relaying 127.0.0.1:{args.listen} to {args.target}", file=sys.stderr, flush=True)

    while True:
        now = time.monotonic()
        timeout = 0.5 if not queue else max(0.0, queue[0][0] - now)
        readable, _, _ = select.select([front, back], [], [], min(timeout, 0.5))
        now = time.monotonic()
        for s in readable:
            while True:
                try:
                    data, source = s.recvfrom(65536)
                except BlockingIOError:
                    break
                if s is front:
                    client = source
                delay = max(0.0, args.delay + random.uniform(-args.jitter, args.jitter)) / 1000.0
                heapq.heappush(queue, (now + delay, order, s is front, data))
                order += 1
        while queue and queue[0][0] <= now:
            _, _, upstream, data = heapq.heappop(queue)
            try:
                if upstream:
                    back.sendto(data, server)
                    to_server += 1
                elif client is not None:
                    front.sendto(data, client)
                    to_client += 1
            except OSError:
                pass  # a side not listening (yet, or any more) loses the datagram, as a network would
        if log:
            second = int(now - start)
            while counted_second < second:
                log.write(f"{counted_second}\t{to_server}\t{to_client}\n")
                to_server = to_client = 0
                counted_second += 1


if __name__ == "__main__":
    main()
