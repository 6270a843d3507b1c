/*
 * Lays out the active-client list as eight fields on one line, each under its header title. They
 * are placed left to right from a table of title, field and width.
 */
#include "control/TFormRElClientes.h"

namespace quintor {

TFormRElClientes::TFormRElClientes()
{
    struct Col {
        const char *title;
        const char *field;
        qreal width;
    };
    static const Col cols[] = {{"CÓD", "CCODREDUZIDO", 34}, {"NOME DO CLIENTE", "CNOME", 180},
        {"ENDEREÇO", "CENDERECO", 150}, {"CIDADE", "CCIDADE", 80}, {"UF", "CUF", 16}, {"FONE", "CFONE", 58},
        {"CGC", "CCODCLIENTE", 108}, {"CGF", "CCGF", 70}};
    qreal x = 0;
    for (const Col &c : cols) {
        coluna(QString::fromUtf8(c.title), QLatin1String(c.field), x, c.width);
        // A gap of 2 follows each column. For example, the code field spans 0 to 34 and the name
        // starts at 36.
        x += c.width + 2;
    }
}

}  // namespace quintor
