"""Other tools' side of the table tests: python3-dbf writes tables for the
library to read, dbfread reads the library's tables back.

    interop.py write PATH   a PEOPLE table with every kind of value
    interop.py read PATH    one line per record: R| or D| (deleted), then the fields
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


if __name__ == '__main__':
    {'write': write, 'read': read}[sys.argv[1]](sys.argv[2])
