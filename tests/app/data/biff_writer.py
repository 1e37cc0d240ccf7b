# A small writer of old binary workbooks (.xls: BIFF8 in a compound file), independent of the
# program's readers: labels, numbers, and formula cells with their stored results (a number or a
# text). Usage from a test: import biff_writer; biff_writer.write(path, rows), where rows is a list
# of rows, each a list of cells ('s', text) | ('n', number) | ('f', number result of =1+1) |
# ('fs', text result) | None.
import struct, sys

def rec(rid, data):
    return struct.pack('<HH', rid, len(data)) + data

def bof(dt):
    return rec(0x0809, struct.pack('<HHHHII', 0x0600, dt, 0x0DBB, 0x07CC, 0, 0x06))

def xlstr16(text):
    raw = text.encode('latin-1')
    return struct.pack('<HB', len(raw), 0) + raw

def label(r, c, text):
    return rec(0x0204, struct.pack('<HHH', r, c, 15) + xlstr16(text))

def number(r, c, v):
    return rec(0x0203, struct.pack('<HHHd', r, c, 15, v))

def formula_num(r, c, v):
    # =1+1 : ptgInt 1, ptgInt 1, ptgAdd
    tokens = b'\x1e\x01\x00\x1e\x01\x00\x03'
    return rec(0x0006, struct.pack('<HHHdHI', r, c, 15, v, 0, 0) + struct.pack('<H', len(tokens)) + tokens)

def formula_text(r, c, text):
    tokens = b'\x17' + struct.pack('<BB', len(text), 0) + text.encode('latin-1')  # ptgStr
    result = b'\x00\x00\x00\x00\x00\x00\xff\xff'
    return (rec(0x0006, struct.pack('<HHH', r, c, 15) + result + struct.pack('<HI', 0, 0) +
                struct.pack('<H', len(tokens)) + tokens) +
            rec(0x0207, xlstr16(text)))

def workbook(rows, sheet_name='Sheet1'):
    """rows: list of lists of ('s', text) | ('n', number) | ('f', number) | ('fs', text) | None"""
    cells = b''
    last_col = 1
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            if cell is None:
                continue
            last_col = max(last_col, c + 1)
            kind, value = cell
            cells += {'s': label, 'n': number, 'f': formula_num, 'fs': formula_text}[kind](r, c, value)
    sheet = (bof(0x0010) + rec(0x0200, struct.pack('<IIHHH', 0, max(len(rows), 1), 0, last_col, 0)) +
             cells + rec(0x000A, b''))
    name = sheet_name.encode('latin-1')
    def globals_(offset):
        xf = b''.join(rec(0x00E0, bytes(20)) for _ in range(16))
        font = rec(0x0031, struct.pack('<HHHHHBBBB', 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + struct.pack('<BB', 5, 0) + b'Arial')
        return (bof(0x0005) + rec(0x0042, struct.pack('<H', 1200)) + font * 5 + xf +
                rec(0x0085, struct.pack('<IBBBB', offset, 0, 0, len(name), 0) + name) + rec(0x000A, b''))
    glob = globals_(0)
    glob = globals_(len(glob))
    stream = glob + sheet
    return stream

def compound(stream):
    if len(stream) < 4096:
        stream = stream + bytes(4096 - len(stream))
    n = (len(stream) + 511) // 512
    stream_padded = stream + bytes(n * 512 - len(stream))
    ENDC, FREE, FATS = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    fat = [i + 1 for i in range(n - 1)] + [ENDC, ENDC, FATS]
    fat += [FREE] * (128 - len(fat))
    def entry(name, typ, child, start, size):
        nm = name.encode('utf-16-le') + b'\x00\x00' if name else b''
        return (nm.ljust(64, b'\x00') + struct.pack('<HBB', len(nm), typ, 1) +
                struct.pack('<III', FREE, FREE, child) + bytes(16) + struct.pack('<I', 0) + bytes(16) +
                struct.pack('<IQ', start, size))
    directory = (entry('Root Entry', 5, 1, ENDC, 0) + entry('Workbook', 2, FREE, 0, len(stream)) +
                 entry('', 0, FREE, FREE, 0) + entry('', 0, FREE, FREE, 0))
    header = (b'\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1' + bytes(16) + struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) +
              bytes(6) + struct.pack('<IIIIIIIII', 0, 1, n, 0, 4096, ENDC, 0, ENDC, 0) +
              struct.pack('<I', n + 1) + struct.pack('<I', FREE) * 108)
    return header + stream_padded + directory + struct.pack('<128I', *fat)

def write(path, rows):
    open(path, 'wb').write(compound(workbook(rows)))


if __name__ == '__main__':
    rows = [[('s', 'P1'), ('s', 'T'), ('n', 100), ('f', 2), None, ('fs', 'note AB')],
            [('s', 'P2'), ('s', 'T'), ('n', 200), ('n', 1)]]
    open(sys.argv[1], 'wb').write(compound(workbook(rows)))
