#pragma once
// What the client register hands the windows it opens for its current client: a map with
// "CCODREDUZIDO" (the client's code) and "CNOME" (its name). The main menu hands nothing.

#include <QString>
#include <QVariant>

namespace quintor {

struct ContextoCliente {
    int codigo = 0;  // 0: no client (opened from the menu)
    QString nome;

    bool temCliente() const { return codigo > 0; }
    static ContextoCliente de(const QVariant &context)
    {
        const QVariantMap map = context.toMap();
        return {map.value(QStringLiteral("CCODREDUZIDO")).toInt(), map.value(QStringLiteral("CNOME")).toString()};
    }
};

} // namespace quintor
