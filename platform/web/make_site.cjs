// Turns the linked program into a site any static host can serve: the large files get their
// content's hash in their name (a host may cache them for a year), the page names them and knows
// their sizes (its loading bar counts every byte), and every text-like file gets a precompressed
// .br and .gz beside it.
//
//   node make_site.cjs BUILD_WEB_DIR PAGE_DIR
// The unhashed saltwake.js/.wasm/.data stay beside the hashed copies: Node runs of the program
// (headless tests) load them by those names.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [outDir, pageDir] = process.argv.slice(2);
if (!outDir || !pageDir) {
  console.error('usage: node make_site.cjs BUILD_WEB_DIR PAGE_DIR');
  process.exit(2);
}
const read = (name) => fs.readFileSync(path.join(outDir, name));
const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const hashedName = /^saltwake\.[0-9a-f]{12}\.(js|wasm|data)$/;

// The program's three files under hashed names; older hashed copies go.
const files = {};
for (const kind of ['js', 'wasm', 'data']) {
  const plain = 'saltwake.' + kind;
  const bytes = read(plain);
  const name = 'saltwake.' + hashOf(bytes) + '.' + kind;
  fs.writeFileSync(path.join(outDir, name), bytes);
  files[plain] = { name, size: bytes.length };
}
const current = new Set(Object.values(files).map((f) => f.name));
for (const name of fs.readdirSync(outDir)) {
  const base = name.replace(/\.(br|gz)$/, '');
  if (hashedName.test(base) && !current.has(base)) fs.rmSync(path.join(outDir, name));
}

// The page: placeholders become the hashed names and the file table.
let page = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
page = page.replace(/@SITE_FILES@/g, JSON.stringify(files));
for (const [plain, f] of Object.entries(files)) page = page.split('@' + plain + '@').join(f.name);
if (/@[A-Za-z.]+@/.test(page)) {
  console.error('make_site: index.html keeps an unknown placeholder: ' + page.match(/@[A-Za-z.]+@/)[0]);
  process.exit(1);
}
fs.writeFileSync(path.join(outDir, 'index.html'), page);

// ---- the icon: a sail on a sunset sea, drawn here (no picture files in the repository) ----------

// Coverage of a point by each shape, smoothed over about one pixel, painted back to front.
function drawIcon(size) {
  const rgba = Buffer.alloc(size * size * 4);
  const mix = (i, c, a) => {
    for (let k = 0; k < 3; k++) rgba[i + k] = Math.round(rgba[i + k] * (1 - a) + c[k] * a);
    rgba[i + 3] = 255;
  };
  const edge = (d) => Math.min(1, Math.max(0, 0.5 - d * size)); // d in icon units (0..1)
  // Signed distance to a triangle (negative inside), for the sails.
  const triangle = (p, a, b, c) => {
    const side = (u, v) => {
      const ex = v[0] - u[0], ey = v[1] - u[1], len = Math.hypot(ex, ey);
      return ((p[0] - u[0]) * ey - (p[1] - u[1]) * ex) / len;
    };
    return Math.max(side(a, b), side(b, c), side(c, a));
  };
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const i = (y * size + x) * 4;
      const p = [(x + 0.5) / size, (y + 0.5) / size];
      const t = p[1];
      mix(i, [11 + 40 * t, 57 + 30 * t, 84 + 40 * t], 1); // the sky, lighter toward the sea
      mix(i, [255, 209, 102], edge(Math.hypot(p[0] - 0.5, p[1] - 0.46) - 0.2)); // the sun
      const wave = 0.66 + 0.012 * Math.sin(p[0] * 28);
      mix(i, [18, 110, 130], edge(wave - p[1])); // the sea
      mix(i, [250, 250, 245], edge(triangle(p, [0.52, 0.26], [0.52, 0.6], [0.72, 0.6]))); // sails
      mix(i, [235, 235, 228], edge(triangle(p, [0.49, 0.32], [0.49, 0.6], [0.33, 0.6])));
      mix(i, [120, 60, 40], edge(triangle(p, [0.3, 0.62], [0.74, 0.62], [0.66, 0.69]))); // the hull
      mix(i, [120, 60, 40], edge(triangle(p, [0.3, 0.62], [0.66, 0.69], [0.38, 0.69])));
    }
  }
  return png(size, size, rgba);
}

function png(width, height, rgba) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// ---- installable and offline --------------------------------------------------------------------

const icons = [];
for (const size of [192, 512]) {
  const name = 'icon-' + size + '.png';
  fs.writeFileSync(path.join(outDir, name), drawIcon(size));
  // The picture keeps its subject inside the middle 80 %, so it also serves as a maskable icon.
  icons.push({ src: name, sizes: size + 'x' + size, type: 'image/png', purpose: 'any maskable' });
}
const manifest = {
  name: 'Saltwake',
  short_name: 'Saltwake',
  description: 'Sail an endless sea: drag to steer, collect coins, dodge or ram the enemy boats.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  background_color: '#0b3954',
  theme_color: '#0b3954',
  icons,
};
fs.writeFileSync(path.join(outDir, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

// The service worker keeps the whole build, so a second visit starts with no network. Its cache
// is named after the build's hashes: a new build installs beside the old one and replaces it.
const cached = ['index.html', 'manifest.webmanifest', ...icons.map((i) => i.src), ...current];
const version = hashOf(Buffer.from(cached.join('\n') + page));
const worker = fs.readFileSync(path.join(pageDir, 'service_worker.js'), 'utf8')
  .replace('@CACHE_NAME@', 'saltwake-' + version)
  .replace('@CACHED_FILES@', JSON.stringify(cached));
fs.writeFileSync(path.join(outDir, 'sw.js'), worker);

// Precompressed copies of what a browser fetches (pictures are compressed already).
function compress(name) {
  const bytes = read(name);
  fs.writeFileSync(path.join(outDir, name + '.gz'), zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(path.join(outDir, name + '.br'), zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
}
for (const name of ['index.html', 'manifest.webmanifest', 'sw.js', ...current]) compress(name);
