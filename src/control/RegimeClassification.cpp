/*
 * Composes a client's regime classification and caches the result per combination of codes. This
 * way each combination calls NomeEnquadramento only once.
 */
#include "control/RegimeClassification.h"

#include "framework/ComFuncoes.h"

namespace quintor {

QString RegimeClassification::text(const QVariant &federal, const QVariant &estadual, const QVariant &municipal)
{
    const QString f = federal.toString(), e = estadual.toString(), m = municipal.toString();
    // The 0x1f separator keeps the codes apart, so ("1","23","") and ("12","3","") give different
    // keys.
    const QString key = f + QChar(0x1f) + e + QChar(0x1f) + m;
    auto it = m_composed.constFind(key);
    if (it == m_composed.constEnd()) {
        const QString composed = NomeEnquadramento(f, QStringLiteral("F")) + QLatin1Char('/')
            + NomeEnquadramento(e, QStringLiteral("E")) + QLatin1Char('/') + NomeEnquadramento(m, QStringLiteral("M"));
        // The text is cut before it is stored, so every later lookup returns the shortened form.
        it = m_composed.insert(key, composed.left(kMaxLength));
    }
    return *it;
}

}  // namespace quintor
