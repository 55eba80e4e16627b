"""Other tools' side of the table tests: python3-dbf writes tables for the
library to read, dbfread reads the library's tables back.

    interop.py write PATH   a PEOPLE table with every kind of value
    interop.py read PATH    one line per record: R| or D| (deleted), then the fields
    interop.py ndx PATH     the entries of an index in key order, one "record|key" a line,
                            walked from its root by the published NDX layout alone
    interop.py dump PATH ENCODING
                            one line per record as dbfread reads it in ENCODING: R| or D|,
                            then the fields, numbers as Python writes them, text as UTF-8
    interop.py make KIND PATH
                            a table by python3-dbf: KIND fp (FoxPro, with an .FPT memo),
                            vfp (Visual FoxPro) or db3 with a code page of 1252
"""
import datetime
import sys


def write(path):
    import dbf
    table = dbf.Table(path, 'last C(12); first C(10); amount N(9,2); active L; joined D', dbf_type='db3')
    table.open(dbf.READ_WRITE)
    table.append(('Smith', 'Anna', 12.5, True, datetime.date(2020, 1, 2)))
    table.append()  # every field blank
    table.append(('Jones', 'Bo', -3.25, False, datetime.date(1999, 12, 31)))
    table.append(('Zed', '', 123456.78, True, None))
    table.append(('O\'Neil', 'Cy', 0, False, datetime.date(2000, 2, 29)))
    dbf.delete(table[2])
    table.close()


def shown(value):
    if value is None:
        return ''
    if isinstance(value, bool):
        return 'T' if value else 'F'
    if isinstance(value, (int, float)):
        return '%.2f' % value
    if isinstance(value, datetime.date):
        return value.strftime('%Y%m%d')
    return str(value).rstrip(' ')


def read(path):
    import dbfread
    table = dbfread.DBF(path, load=True, char_decode_errors='strict', encoding='cp437')
    for mark, records in (('R', table.records), ('D', table.deleted)):
        for record in records:
            print(mark + '|' + '|'.join(shown(value) for value in record.values()))


def ndx(path):
    import struct
    data = open(path, 'rb').read()
    root, blocks = struct.unpack_from('<II', data, 0)
    key_length, _, key_type, group = struct.unpack_from('<HHHH', data, 12)
    expression = data[24:data.index(b'\0', 24)].decode('cp437')
    print('expression|' + expression)

    def walk(block, depth):
        assert 0 < block < blocks and depth < 40
        node = data[block * 512:(block + 1) * 512]
        count = struct.unpack_from('<H', node, 0)[0]
        first_child = struct.unpack_from('<I', node, 4)[0]
        if first_child:  # an inner node: count keys, count + 1 children
            for entry in range(count + 1):
                yield from walk(struct.unpack_from('<I', node, 4 + entry * group)[0], depth + 1)
        else:
            for entry in range(count):
                at = 4 + entry * group
                record = struct.unpack_from('<I', node, at + 4)[0]
                raw = node[at + 8:at + 8 + key_length]
                key = ('%.4f' % struct.unpack('<d', raw)[0]) if key_type else raw.decode('cp437')
                yield record, key

    for record, key in walk(root, 0):
        print('%d|%s' % (record, key))


def dump(path, encoding):
    import dbfread
    table = dbfread.DBF(path, load=True, char_decode_errors='strict', encoding=encoding,
                        ignore_missing_memofile=True)

    def text(value):
        if isinstance(value, float):
            return repr(value)
        if isinstance(value, bytes):
            return value.hex()
        return shown(value) if not isinstance(value, (int, float)) or isinstance(value, bool) else repr(value)

    for mark, records in (('R', table.records), ('D', table.deleted)):
        for record in records:
            sys.stdout.buffer.write((mark + '|' + '|'.join(text(value) for value in record.values()) + '\n')
                                    .encode('utf-8'))


def make(kind, path):
    import dbf
    layouts = {
        'fp': ('name C(10); amount F(12,3); notes M; joined D', 'fp', 'cp437'),
        'vfp': ('name C(10); amount F(12,3); notes M; joined D', 'vfp', 'cp1252'),
        'db3': ('name C(10); amount N(9,2)', 'db3', 'cp1252'),
    }
    fields, dbf_type, codepage = layouts[kind]
    table = dbf.Table(path, fields, dbf_type=dbf_type, codepage=codepage)
    table.open(dbf.READ_WRITE)
    has_memo = 'notes' in fields
    rows = [('Zo\u00eb', 1.5, 'first note', datetime.date(2020, 1, 2)),
            ('Bob', -2.25, 'second note', None),
            ('Caf\u00e9', 1000, '', datetime.date(1999, 12, 31))]
    for row in rows:
        table.append(row if has_memo else row[:2])
    table.close()


if __name__ == '__main__':
    if sys.argv[1] == 'dump':
        dump(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == 'make':
        make(sys.argv[2], sys.argv[3])
    else:
        {'write': write, 'read': read, 'ndx': ndx}[sys.argv[1]](sys.argv[2])
