// Builds a receipt with an outside ESC/POS encoder, as a point-of-sale program would, and sends
// it to a printer on a loopback address. Prints what the receipt should show as JSON:
//   {"lines": [text lines], "codes": [barcode and QR contents], "svg": file or null,
//    "codes2d": ["FORMAT:content" of the codes zbarimg cannot read], where the client sends any}
// usage: node print_receipt.js CLIENT HOST PORT OUTDIR
'use strict';

const fs = require('fs');
const net = require('net');
const path = require('path');

const [client, host, port, outDir] = process.argv.slice(2);

const kQr = 'https://example.test/receipt/42';
const kCode128 = 'TW-12345';
const kEan13 = '4006381333931';
const kPdf417 = 'TARNWICK CAFE 42 8.70';

// A 64 x 32 picture: a frame with a filled square in it, as RGBA.
function logoPixels() {
    const width = 64, height = 32;
    const data = new Uint8ClampedArray(width * height * 4).fill(255);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            const square = x >= 24 && x < 40 && y >= 8 && y < 24;
            if (frame || square) {
                data.fill(0, (y * width + x) * 4, (y * width + x) * 4 + 3);
            }
        }
    }
    return {data, width, height};
}

function logoPng() {
    const {PNG} = require('pngjs');
    const {data, width, height} = logoPixels();
    const png = new PNG({width, height});
    png.data = Buffer.from(data);
    return PNG.sync.write(png);
}

function send(bytes) {
    return new Promise((resolve, reject) => {
        const socket = net.connect({host, port: Number(port)}, () => {
            socket.end(Buffer.from(bytes), resolve);
        });
        socket.on('error', reject);
    });
}

async function receiptline() {
    const receiptline = require('receiptline');
    const doc = [
        '^^^TARNWICK CAFE',
        'Receipt 42',
        '-',
        'Coffee | 3.50',
        'Cake | 4.20',
        '^Total | ^8.70',
        '-',
        `{code:${kCode128};option:code128,2,72,hri}`,
        `{code:${kQr};option:qrcode,6,L}`,
        `{image:${logoPng().toString('base64')}}`,
        'Thank you',
        '=',
    ].join('\n');
    const command = receiptline.transform(doc, {cpl: 48, encoding: 'multilingual', command: 'escpos', cutting: true});
    const svg = receiptline.transform(doc, {cpl: 48, encoding: 'multilingual', command: 'svg'});
    const svgPath = path.join(outDir, 'receiptline.svg');
    fs.writeFileSync(svgPath, svg);
    await send(Buffer.from(command, 'binary'));
    return {lines: ['TARNWICK CAFE', 'Receipt 42', 'Coffee', '3.50', 'Total', '8.70', 'Thank you'],
            codes: [kCode128, kQr], svg: svgPath};
}

async function thermal() {
    const {ThermalPrinter, PrinterTypes} = require('node-thermal-printer');
    const printer = new ThermalPrinter({type: PrinterTypes.EPSON, interface: `tcp://${host}:${port}`, width: 48});
    printer.alignCenter();
    printer.setTextDoubleHeight();
    printer.println('TARNWICK CAFE');
    printer.setTextNormal();
    printer.alignLeft();
    printer.tableCustom([{text: 'Coffee', align: 'LEFT', width: 0.5}, {text: '3.50', align: 'RIGHT', width: 0.5}]);
    printer.tableCustom([{text: 'Cake', align: 'LEFT', width: 0.5}, {text: '4.20', align: 'RIGHT', width: 0.5}]);
    printer.drawLine();
    printer.bold(true);
    printer.println('Total 8.70');
    printer.bold(false);
    printer.alignCenter();
    printer.code128(kCode128, {width: 'MEDIUM', height: 80, text: 2});
    printer.printBarcode(kEan13, 67);
    printer.printQR(kQr, {cellSize: 6, correction: 'M', model: 2});
    printer.pdf417(kPdf417, {width: 3, rowHeight: 3, correction: 2});
    await printer.printImageBuffer(logoPng());
    printer.println('Thank you');
    printer.cut();
    await printer.execute();
    return {lines: ['TARNWICK CAFE', 'Coffee', '3.50', 'Cake', '4.20', 'Total 8.70', 'Thank you'],
            codes: [kCode128, kEan13, kQr], codes2d: [`PDF417:${kPdf417}`], svg: null};
}

async function escpos() {
    const escpos = require('escpos');
    const chunks = [];
    const device = {write(data, done) { chunks.push(Buffer.from(data)); done && done(); }, close(done) { done && done(); }};
    const printer = new escpos.Printer(device, {encoding: 'ascii'});
    const image = await new Promise((resolve, reject) => {
        const file = path.join(outDir, 'logo.png');
        fs.writeFileSync(file, logoPng());
        escpos.Image.load(file, (result) => (result instanceof Error ? reject(result) : resolve(result)));
    });
    printer.font('a').align('ct').size(1, 1).text('TARNWICK CAFE')
        .size(0, 0).align('lt')
        .tableCustom([{text: 'Coffee', align: 'LEFT', width: 0.5}, {text: '3.50', align: 'RIGHT', width: 0.5}])
        .tableCustom([{text: 'Cake', align: 'LEFT', width: 0.5}, {text: '4.20', align: 'RIGHT', width: 0.5}])
        .style('b').text('Total 8.70').style('normal')
        .align('ct')
        .barcode('1234567', 'EAN8', {width: 2, height: 80})
        .qrcode(kQr, 3, 'L', 6)
        .raster(image)
        .text('Thank you')
        .cut();
    printer.flush();
    await send(Buffer.concat(chunks));
    return {lines: ['TARNWICK CAFE', 'Coffee', '3.50', 'Cake', '4.20', 'Total 8.70', 'Thank you'],
            codes: ['12345670', kQr], svg: null};
}

async function escPosEncoder() {
    const EscPosEncoder = require('esc-pos-encoder');
    class ImageData {
        constructor({data, width, height}) { Object.assign(this, {data, width, height}); }
    }
    const encoder = new EscPosEncoder({columns: 48});
    const bytes = encoder.initialize()
        .align('center').size(2, 2).line('TARNWICK CAFE').size(1, 1)
        .align('left')
        .table([{width: 24, align: 'left'}, {width: 24, align: 'right'}],
               [['Coffee', '3.50'], ['Cake', '4.20'], [(e) => e.bold().text('Total'), (e) => e.text('8.70').bold()]])
        .rule()
        .align('center')
        .barcode(kEan13, 'ean13', 80)
        .qrcode(kQr, 2, 6, 'm')
        .image(new ImageData(logoPixels()), 64, 32, 'threshold')
        .line('Thank you')
        .cut()
        .encode();
    await send(bytes);
    return {lines: ['TARNWICK CAFE', 'Coffee', '3.50', 'Cake', '4.20', 'Total', '8.70', 'Thank you'],
            codes: [kEan13, kQr], svg: null};
}

const clients = {receiptline, 'node-thermal-printer': thermal, escpos, 'esc-pos-encoder': escPosEncoder};
clients[client]().then((expected) => {
    process.stdout.write(JSON.stringify(expected) + '\n');
}, (error) => {
    process.stderr.write(`${client}: ${error.stack || error}\n`);
    process.exit(1);
});
