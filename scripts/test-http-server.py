#!/usr/bin/env python3
"""The loopback HTTP server of the network tests: scripted answers, and the exact bytes of every request.

It listens on 127.0.0.1 only. A control port (written to the file named on the command line) takes one
command per line and answers one line:

  LISTEN <route>|<route>|...   a new server on a free port; answers "<port>"
  LOG <port>                   the requests it got so far: "<count> <hex> <hex> ...", oldest first
  CLOSE <port>                 stops that server; answers "OK"
  FREEPORT                     a port nothing listens on; answers "<port>"
  FULLQUEUE                    a port whose queue of connections is full, so that a connect to it is never
                               answered (CLOSE ends it); answers "<port>"
  FTP <step>|<step>|...        a scripted FTP server for one control connection; answers "<port>";
                               LOG and CLOSE serve it as they serve the HTTP servers

An FTP server runs its steps in order on the first control connection, then records every further
line and answers "500 Not scripted". Steps:

  say <hex>       sends these bytes on the control connection
  endless <hex>   sends these bytes on the control connection again and again until the client closes
  hear            reads one command line (to its LF) and records it
  pasv <a,b,c,d>  listens for a data connection on a free port of 127.0.0.1 and sends
                  "227 Entering Passive Mode (a,b,c,d,p1,p2)" naming that port
  port            connects the data connection to the address of the last PORT line heard
  give <hex>      sends these bytes on the data connection and closes it
  trickle <ms> <hex>
                  sends these bytes on the data connection one at a time, <ms> milliseconds apart, and
                  closes it
  take            reads the data connection until the client closes it and records
                  "DATA " followed by the bytes
  drop            closes the control connection
  wait            waits, silent, until the server is closed

A route is "<target> <action> [<argument>]": the request target as the request line has it (such as
"/a/b/?x=1"), or "*" for any other. Actions:

  send <hex>      sends these bytes, then closes the connection (no bytes: closes at once)
  silent [<hex>]  sends these bytes, if any, and nothing more; the connection stays open until the
                  server is closed
  big <count>     "HTTP/1.0 200 OK" with a Content-Length and a body of <count> bytes, then closes
  reset [<hex>]   sends these bytes, if any, then resets the connection instead of closing it
  trickle <ms> <hex>
                  sends these bytes one at a time, <ms> milliseconds apart, then closes
  endless <hex> <hex>
                  sends the first bytes, then the second again and again until the client closes

Requests are read up to their empty line and the Content-Length body after it. Python's http.server is
not used: it parses and answers for itself, and the tests need exactly what arrived and what was sent.
"""
import os
import socket
import socketserver
import struct
import sys
import threading

HOST = '127.0.0.1'
MAX_REQUEST = 1 << 20
READ_TIMEOUT = 30.0


class ScriptedServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, routes):
        self.routes = routes
        self.log = []
        self.log_lock = threading.Lock()
        self.closing = threading.Event()
        super().__init__((HOST, 0), ScriptedHandler)


def read_request(connection):
    """The request's bytes: its header part and the Content-Length body that follows."""
    data = b''
    while b'\r\n\r\n' not in data and len(data) < MAX_REQUEST:
        piece = connection.recv(65536)
        if not piece:
            return data
        data += piece
    head, _, body = data.partition(b'\r\n\r\n')
    length = 0
    for line in head.split(b'\r\n')[1:]:
        name, _, value = line.partition(b':')
        if name.strip().lower() == b'content-length' and value.strip().isdigit():
            length = min(int(value.strip()), MAX_REQUEST)
    while len(body) < length:
        piece = connection.recv(65536)
        if not piece:
            break
        body += piece
        data += piece
    return data


def reset(connection):
    """Closes with a reset: a linger time of 0 drops the connection instead of ending it."""
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
    connection.close()


def trickle(connection, milliseconds, data, closing):
    for i in range(len(data)):
        if closing.wait(milliseconds / 1000.0):
            return
        connection.sendall(data[i:i + 1])


def endless(connection, data, closing):
    """Sends the bytes again and again until the peer goes (a failed send) or the server closes."""
    block = data * max(1, 65536 // max(1, len(data)))
    while not closing.is_set():
        connection.sendall(block)


def request_target(request):
    parts = request.split(b'\r\n', 1)[0].split(b' ')
    return parts[1].decode('latin-1') if len(parts) >= 2 else ''


class ScriptedHandler(socketserver.BaseRequestHandler):
    def handle(self):
        connection = self.request
        connection.settimeout(READ_TIMEOUT)
        try:
            request = read_request(connection)
        except OSError:
            return
        server = self.server
        with server.log_lock:
            server.log.append(request)
        action = server.routes.get(request_target(request)) or server.routes.get('*') or ('send', b'')
        try:
            if action[0] == 'send':
                connection.sendall(action[1])
            elif action[0] == 'big':
                self.send_big(connection, action[1])
            elif action[0] == 'silent':
                connection.sendall(action[1])
                server.closing.wait()
            elif action[0] == 'reset':
                connection.sendall(action[1])
                reset(connection)
            elif action[0] == 'trickle':
                trickle(connection, action[1], action[2], server.closing)
            elif action[0] == 'endless':
                connection.sendall(action[1])
                endless(connection, action[2], server.closing)
        except OSError:
            pass

    @staticmethod
    def send_big(connection, count):
        connection.sendall(b'HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n'
                           b'Content-Length: %d\r\n\r\n' % count)
        block = bytes(range(256)) * 1024
        while count > 0:
            piece = block[:count]
            connection.sendall(piece)
            count -= len(piece)


class ScriptedFTPServer:
    """One control connection driven by its steps; the log holds the lines and data it received."""

    def __init__(self, steps):
        self.steps = steps
        self.log = []
        self.log_lock = threading.Lock()
        self.closing = threading.Event()
        self.listener = socket.socket()
        self.listener.bind((HOST, 0))
        self.listener.listen(1)
        self.server_address = self.listener.getsockname()
        threading.Thread(target=self.run, daemon=True).start()

    def record(self, entry):
        with self.log_lock:
            self.log.append(entry)

    def run(self):
        try:
            control, _ = self.listener.accept()
        except OSError:
            return
        control.settimeout(READ_TIMEOUT)
        reader = control.makefile('rb')
        data_listener = None
        data = None
        last_port = None
        try:
            for step in self.steps:
                action, argument = step[0], step[1] if len(step) > 1 else None
                if action == 'say':
                    control.sendall(argument)
                elif action == 'endless':
                    endless(control, argument, self.closing)
                elif action == 'hear':
                    line = reader.readline()
                    self.record(line)
                    if line.upper().startswith(b'PORT '):
                        last_port = line[5:].strip()
                elif action == 'pasv':
                    data_listener = socket.socket()
                    data_listener.bind((HOST, 0))
                    data_listener.listen(1)
                    port = data_listener.getsockname()[1]
                    control.sendall(b'227 Entering Passive Mode (%s,%d,%d)\r\n'
                                    % (argument, port >> 8, port & 255))
                elif action == 'port':
                    numbers = [int(n) for n in last_port.split(b',')]
                    data = socket.create_connection(('.'.join(map(str, numbers[:4])),
                                                     numbers[4] * 256 + numbers[5]), READ_TIMEOUT)
                elif action in ('give', 'trickle', 'take'):
                    if data is None:
                        data_listener.settimeout(READ_TIMEOUT)
                        data, _ = data_listener.accept()
                        data_listener.close()
                        data_listener = None
                    data.settimeout(READ_TIMEOUT)
                    if action == 'give':
                        data.sendall(argument)
                    elif action == 'trickle':
                        trickle(data, argument[0], argument[1], self.closing)
                    else:
                        received = b''
                        while True:
                            piece = data.recv(65536)
                            if not piece:
                                break
                            received += piece
                        self.record(b'DATA ' + received)
                    data.close()
                    data = None
                elif action == 'drop':
                    control.close()
                    return
                elif action == 'wait':
                    self.closing.wait()
                    return
            while not self.closing.is_set():
                line = reader.readline()
                if not line:
                    break
                self.record(line)
                control.sendall(b'500 Not scripted\r\n')
        except OSError:
            pass
        finally:
            for each in (data, data_listener, control):
                if each is not None:
                    each.close()

    def shutdown(self):
        self.closing.set()

    def server_close(self):
        self.listener.close()


def parse_ftp_steps(text):
    steps = []
    for spec in text.split('|'):
        words = spec.split()
        if not words:
            continue
        action = words[0]
        if action in ('say', 'give', 'endless'):
            steps.append((action, bytes.fromhex(words[1] if len(words) > 1 else '')))
        elif action == 'trickle':
            steps.append((action, (int(words[1]), bytes.fromhex(words[2]))))
        elif action == 'pasv':
            steps.append((action, words[1].encode('latin-1')))
        elif action in ('hear', 'port', 'take', 'drop', 'wait'):
            steps.append((action,))
        else:
            raise ValueError('unknown step ' + action)
    return steps


def parse_routes(text):
    routes = {}
    for spec in text.split('|'):
        words = spec.split()
        if not words:
            continue
        target, action = words[0], words[1]
        if action in ('send', 'silent', 'reset'):
            routes[target] = (action, bytes.fromhex(words[2] if len(words) > 2 else ''))
        elif action == 'big':
            routes[target] = ('big', int(words[2]))
        elif action == 'trickle':
            routes[target] = ('trickle', int(words[2]), bytes.fromhex(words[3]))
        elif action == 'endless':
            routes[target] = ('endless', bytes.fromhex(words[2]), bytes.fromhex(words[3]))
        else:
            raise ValueError('unknown action ' + action)
    return routes


class FullQueue:
    """A listener that never accepts, its queue of one taken: the kernel drops every further attempt to connect."""

    def __init__(self):
        self.listener = socket.socket()
        self.listener.bind((HOST, 0))
        self.listener.listen(0)
        self.port = self.listener.getsockname()[1]
        self.filler = socket.create_connection((HOST, self.port))

    def close(self):
        self.filler.close()
        self.listener.close()


class Control:
    def __init__(self):
        self.servers = {}
        self.full_queues = {}
        self.lock = threading.Lock()

    def listen(self, text):
        server = ScriptedServer(parse_routes(text))
        port = server.server_address[1]
        threading.Thread(target=server.serve_forever, daemon=True).start()
        with self.lock:
            self.servers[port] = server
        return str(port)

    def ftp(self, text):
        server = ScriptedFTPServer(parse_ftp_steps(text))
        port = server.server_address[1]
        with self.lock:
            self.servers[port] = server
        return str(port)

    def log(self, text):
        with self.lock:
            server = self.servers.get(int(text))
        if server is None:
            return 'ERROR no such server'
        with server.log_lock:
            requests = list(server.log)
        return ' '.join([str(len(requests))] + [request.hex() or '-' for request in requests])

    def full_queue(self, _):
        queue = FullQueue()
        with self.lock:
            self.full_queues[queue.port] = queue
        return str(queue.port)

    def close(self, text):
        with self.lock:
            server = self.servers.pop(int(text), None)
            queue = self.full_queues.pop(int(text), None)
        if queue is not None:
            queue.close()
        if server is not None:
            server.closing.set()
            server.shutdown()
            server.server_close()
        return 'OK'

    @staticmethod
    def free_port(_):
        probe = socket.socket()
        probe.bind((HOST, 0))
        port = probe.getsockname()[1]
        probe.close()
        return str(port)

    def answer(self, line):
        command, _, argument = line.partition(' ')
        handlers = {'LISTEN': self.listen, 'LOG': self.log, 'CLOSE': self.close, 'FREEPORT': self.free_port,
                    'FULLQUEUE': self.full_queue, 'FTP': self.ftp}
        handler = handlers.get(command)
        if handler is None:
            return 'ERROR unknown command'
        try:
            return handler(argument)
        except (ValueError, OSError) as error:
            return 'ERROR ' + str(error)


class ControlHandler(socketserver.StreamRequestHandler):
    def handle(self):
        for raw in self.rfile:
            line = raw.decode('latin-1').strip()
            if not line:
                continue
            self.wfile.write((self.server.control.answer(line) + '\n').encode('latin-1'))
            self.wfile.flush()


class ControlServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    port_file = sys.argv[1]
    server = ControlServer((HOST, 0), ControlHandler)
    server.control = Control()
    # Written whole under another name first, so that a reader never sees half a number.
    with open(port_file + '.new', 'w') as out:
        out.write('%d\n' % server.server_address[1])
    os.replace(port_file + '.new', port_file)
    server.serve_forever()


if __name__ == '__main__':
    main()
