// The game's socket server as the connection tests need it, on 127.0.0.1, a port the system
// picks and TLS with the loopback test certificate. It prints "port N" once listening, then one
// line per event it hears ("event {json}"). It reads commands from stdin, one a line, and answers
// each with "ok <command>"; it exits when stdin closes.
//
// Commands:
//   refuse on|off       refuse new connections at the WebSocket upgrade
//   drop                close every connection (the clients reconnect)
//   noack on|off        acknowledge nothing
//   late MS             acknowledge API calls MS milliseconds late (0: at once)
//   short N             acknowledge API calls with their first N arguments only
//   time T              answer "connection_test" with T instead of the current Unix time
//   reply [args...]     acknowledge API calls with these arguments (JSON array)
//   forward URL         send API calls to the HTTP server at URL (POST, form fields) and answer
//                       with its status and body
//   update JSON         send "server_update" with this one argument to every client
//   clients             answers "ok clients N", N the connected clients
//   rooms               answers "ok rooms {room: size}"
'use strict';

const fs = require('fs');
const https = require('https');
const path = require('path');
const readline = require('readline');
const { Server } = require('socket.io');

const certs = process.argv[2] || path.join(__dirname, '..', 'net', 'certs');
const state = { refuse: false, noack: false, short: -1, time: null, reply: null, forward: null, late: 0 };

const httpServer = https.createServer({
  key: fs.readFileSync(path.join(certs, 'server.key')),
  cert: fs.readFileSync(path.join(certs, 'server.pem')),
});
const io = new Server(httpServer, {
  transports: ['websocket'],
  allowRequest: (req, callback) => callback(state.refuse ? 'refused' : null, !state.refuse),
});

function print(line) {
  process.stdout.write(line + '\n');
}

function forward(request, data, answer) {
  const body = new URLSearchParams(data || {}).toString();
  const target = new URL(state.forward.replace(/\/$/, '') + '/' + request);
  const call = https.request(target, {
    method: 'POST',
    ca: fs.readFileSync(path.join(certs, 'ca.pem')),
    headers: { 'Content-Type': 'application/x-www-form-urlencoded', 'Content-Length': Buffer.byteLength(body) },
  }, (res) => {
    let text = '';
    res.setEncoding('utf8');
    res.on('data', (chunk) => { text += chunk; });
    res.on('end', () => answer([null, String(res.statusCode), text]));
  });
  call.on('error', (error) => answer([String(error.message), '502', null]));
  call.end(body);
}

function onApi(event, socket) {
  socket.on(event, (...args) => {
    const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
    print('event ' + JSON.stringify({ event, args }));
    if (!ack || state.noack) return;
    const late = state.late;
    const send = (full) => ack(...(state.short >= 0 ? full.slice(0, state.short) : full));
    const answer = (full) => (late > 0 ? setTimeout(() => send(full), late) : send(full));
    const call = args[0] || {};
    if (state.forward) return forward(String(call.request || ''), call.data, answer);
    answer(state.reply || [null, 200, JSON.stringify({ request: call.request, data: call.data })]);
  });
}

io.on('connection', (socket) => {
  print('event ' + JSON.stringify({ event: 'connection', query: socket.handshake.query }));
  socket.on('connection_test', (...args) => {
    const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
    print('event ' + JSON.stringify({ event: 'connection_test' }));
    if (ack && !state.noack) ack(state.time !== null ? state.time : Math.floor(Date.now() / 1000));
  });
  onApi('api/request', socket);
  onApi('staging-api/request', socket);
  socket.on('device_join', (room) => {
    room = String(room);
    print('event ' + JSON.stringify({ event: 'device_join', room }));
    // Whoever was in the room first hears that the player joined from elsewhere.
    socket.to(room).emit('server_update', { from: 'server', action: 'device_join', data: { type: 'connect' } });
    socket.join(room);
  });
  socket.on('disconnect', (reason) => print('event ' + JSON.stringify({ event: 'disconnect', reason })));
});

const lines = readline.createInterface({ input: process.stdin });
lines.on('line', (line) => {
  const space = line.indexOf(' ');
  const command = space < 0 ? line : line.slice(0, space);
  const rest = space < 0 ? '' : line.slice(space + 1);
  switch (command) {
    case 'refuse': state.refuse = rest === 'on'; break;
    case 'noack': state.noack = rest === 'on'; break;
    case 'short': state.short = parseInt(rest, 10); break;
    case 'late': state.late = parseInt(rest, 10) || 0; break;
    case 'time': state.time = rest === '' ? null : parseInt(rest, 10); break;
    case 'reply': state.reply = rest === '' ? null : JSON.parse(rest); break;
    case 'forward': state.forward = rest || null; break;
    case 'drop': for (const s of io.sockets.sockets.values()) s.conn.close(); break;
    case 'update': io.emit('server_update', JSON.parse(rest)); break;
    case 'clients': print('ok clients ' + io.sockets.sockets.size); return;
    case 'rooms': {
      const rooms = {};
      for (const [name, members] of io.sockets.adapter.rooms) {
        if (!io.sockets.sockets.has(name)) rooms[name] = members.size;
      }
      print('ok rooms ' + JSON.stringify(rooms));
      return;
    }
    default: print('unknown ' + line); return;
  }
  print('ok ' + command);
});
lines.on('close', () => process.exit(0));

httpServer.listen(0, '127.0.0.1', () => print('port ' + httpServer.address().port));
