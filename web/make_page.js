// Puts the page together: the template with its style, its script (the Boards
// view and the page) and the worker's script (the core module, the core's
// JavaScript calls, the Boards view's side, the worker)
// inline, so that the page is one file.
//   node make_page.js WEB_FOLDER CORE_JS OUTPUT_HTML
'use strict';
const fs = require('fs');
const path = require('path');

const [web, coreJs, output] = process.argv.slice(2);
const read = (file) => fs.readFileSync(file, 'utf8');

function inline(text, what) {
  if (/<\/script|<!--/i.test(text)) throw new Error(`${what} holds text that would end its script element`);
  return text;
}

const worker = [read(coreJs), read(path.join(web, 'core_api.js')), read(path.join(web, 'boards_worker.js')),
  read(path.join(web, 'worker.js'))].join('\n');
const page = read(path.join(web, 'page.html'))
  .replace('/*STYLE*/', () => [read(path.join(web, 'page.css')), read(path.join(web, 'boards.css'))].join('\n'))
  .replace('/*WORKER*/', () => inline(worker, 'the worker'))
  .replace('/*PAGE*/', () => inline([read(path.join(web, 'boards.js')), read(path.join(web, 'page.js'))].join('\n'), 'the page script'));
fs.writeFileSync(output, page);
