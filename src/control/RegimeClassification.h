#pragma once
// The classification a client's routine forms print: the names of its federal, state and
// municipal regimes (NomeEnquadramento) joined by "/", cut to the 50 characters the forms
// hold. An unknown or missing code gives an empty part, so a client without a state regime
// prints two slashes side by side. The few combinations an office uses are composed once.

#include <QHash>
#include <QString>
#include <QVariant>

namespace quintor {

class RegimeClassification
{
public:
    static constexpr int kMaxLength = 50;

    QString text(const QVariant &federal, const QVariant &estadual, const QVariant &municipal);

private:
    QHash<QString, QString> m_composed;  // by the three codes
};

}  // namespace quintor
