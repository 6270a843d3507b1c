#!/usr/bin/python3
"""Writes cpf_cnpj_table.txt: random CPF and CNPJ numbers with the check digits and the
validity that python-stdnum (Debian's python3-stdnum, an independent implementation)
gives them. Half of the numbers carry their right check digits, half random ones.

Run with Debian's interpreter: /usr/bin/python3 make_cpf_cnpj_table.py
Line format: KIND NUMBER DIGITS VALID   (KIND is CPF or CNPJ; VALID is 1 or 0)
"""
import os
import random

from stdnum.br import cnpj, cpf

COUNT = 2500
rng = random.Random(20261212)
lines = []
for kind, length, module, calc in (('CPF', 11, cpf, cpf._calc_check_digits),
                                    ('CNPJ', 14, cnpj, cnpj.calc_check_digits)):
    for i in range(COUNT):
        body = ''.join(rng.choice('0123456789') for _ in range(length - 2))
        if int(body) == 0:
            body = body[:-1] + '1'  # stdnum refuses the all-zero number
        digits = calc(body)
        number = body + (digits if i % 2 == 0 else '%02d' % rng.randrange(100))
        lines.append('%s %s %s %d' % (kind, number, calc(number), 1 if module.is_valid(number) else 0))

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'cpf_cnpj_table.txt'), 'w') as f:
    f.write('\n'.join(lines) + '\n')
