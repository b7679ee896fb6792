// The npm `edifact` package on the same inputs as tarvoxel-cli, for bench/run.
//
//   node edifact_peer.js parse FILE      read every segment into objects (its Reader),
//                                        then print the segment and message counts
//   node edifact_peer.js validate FILE   the same parse with its element validator, plus
//                                        its segment-table tracker on every INVOIC message
//                                        and the UNT/UNZ count checks
//
// The package is loaded from NODE_PATH (bench/run installs it into a scratch folder).
'use strict';

const fs = require('fs');
const edifact = require('edifact');

const [mode, file] = process.argv.slice(2);
if (!mode || !file || !['parse', 'validate'].includes(mode)) {
  process.stderr.write('usage: node edifact_peer.js parse|validate FILE\n');
  process.exit(2);
}

// UNOC is ISO 8859-1: one character per byte, as the package expects.
const text = fs.readFileSync(file, 'latin1');

if (mode === 'parse') {
  const segments = new edifact.Reader({ autoDetectEncoding: true }).parse(text);
  let messages = 0;
  for (const s of segments) if (s.name === 'UNH') messages++;
  process.stdout.write(JSON.stringify({ segment_count: segments.length, message_count: messages }) + '\n');
  process.exit(0);
}

const validator = new edifact.Validator();
validator.define(require('edifact/segments.js'));
validator.define(require('edifact/elements.js'));
const parser = new edifact.Parser(validator);
const tables = { INVOIC: require('edifact/messages/INVOIC.json') };

let errors = 0;
let segments = 0;
let messages = 0;
let inMessage = 0;
let tracker = null;
let current = null;   // { name, elements: [[components]] } of the open segment
let element = null;
let syntaxIdentifier = false;

parser.onopensegment = function (name) {
  if (name === 'UNB') syntaxIdentifier = true;
  current = { name, elements: [] };
};
parser.onelement = function () {
  current.elements.push(element = []);
};
parser.oncomponent = function (value) {
  if (syntaxIdentifier) {
    this.encoding(value);
    syntaxIdentifier = false;
  }
  element.push(value);
};
parser.onclosesegment = function () {
  const s = current;
  segments++;
  if (s.name === 'UNH') {
    messages++;
    inMessage = 0;
    const type = s.elements[1] && s.elements[1][0];
    tracker = tables[type] ? new edifact.Tracker(tables[type]) : null;
    if (tracker) tracker.on("error", (e) => { errors++; if (process.env.PEER_DEBUG) process.stderr.write(e.message + "\n"); });
  }
  if (s.name !== 'UNA' && s.name !== 'UNB' && s.name !== 'UNZ') {
    inMessage++;
    if (tracker) tracker.accept(s.name);
  }
  if (s.name === 'UNT') {
    if (Number(s.elements[0] && s.elements[0][0]) !== inMessage) errors++;
    tracker = null;
  }
  if (s.name === 'UNZ') {
    if (Number(s.elements[0] && s.elements[0][0]) !== messages) errors++;
  }
};

try {
  parser.write(text);
  parser.end();
} catch (e) {
  errors++;
  process.stderr.write('peer error: ' + e.message + '\n');
}
process.stdout.write(JSON.stringify({ valid: errors === 0, errors, segment_count: segments, message_count: messages }) + '\n');
process.exit(errors === 0 ? 0 : 1);
