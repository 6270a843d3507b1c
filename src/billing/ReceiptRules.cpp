/*
 * Holds a receipt's amount rules. Components are QVariants where null means empty. ReceiptAmount
 * remembers the components its amount was last set with in m_basis, and update() recomputes only
 * when they change or when no amount exists yet. start() or amountTyped() must set that basis
 * before update() is relied on.
 */
#include "billing/ReceiptRules.h"

#include "core/Money.h"

namespace quintor {

namespace {

double valueOf(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// An empty component equals only another empty one, so clearing a 0 principal still counts as a
// change.
bool sameComponent(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toDouble() == b.toDouble();
}

// Blank text becomes null rather than an empty string, and longer text is cut to `width`
// characters.
QVariant cut(const QVariant &v, int width)
{
    if (v.isNull())
        return {};
    const QString text = v.toString().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text.left(width));
}

} // namespace

bool ReceiptComponents::sameAs(const ReceiptComponents &other) const
{
    return sameComponent(principal, other.principal) && sameComponent(discount, other.discount)
        && sameComponent(increase, other.increase);
}

bool ReceiptComponents::isEmpty() const
{
    return principal.isNull() && discount.isNull() && increase.isNull();
}

double ReceiptAmount::of(const ReceiptComponents &c)
{
    return valueOf(c.principal) - valueOf(c.discount) + valueOf(c.increase);
}

bool ReceiptAmount::isNegative(double amount)
{
    return toCents(amount) < 0;
}

QString ReceiptAmount::negativeMessage()
{
    return QStringLiteral("O valor do recibo não pode ser negativo: o desconto é maior que o valor principal "
                          "mais o acréscimo.");
}

void ReceiptAmount::start(const ReceiptComponents &components, const QVariant &amount)
{
    m_basis = components;
    m_hasAmount = !amount.isNull();
}

void ReceiptAmount::amountTyped(const ReceiptComponents &components)
{
    m_basis = components;
    m_hasAmount = true;
}

// Example: the basis has principal 100 and no discount. Typing a discount of 10 makes `changed`
// true, so the result is 90 and the basis becomes the new components. With no amount and all
// components empty, nothing is returned.
std::optional<double> ReceiptAmount::update(const ReceiptComponents &now)
{
    const bool changed = !now.sameAs(m_basis);
    const bool missing = !m_hasAmount && !now.isEmpty();
    if (!changed && !missing)
        return std::nullopt;
    m_basis = now;
    m_hasAmount = true;
    return of(now);
}

ReceiptPayee ReceiptPayee::fromClient(const QVariant &name, const QVariant &document)
{
    return {cut(name, kPayeeWidth), cut(document, kIdentificationWidth)};
}

} // namespace quintor
