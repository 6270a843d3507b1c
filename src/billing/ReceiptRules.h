#pragma once
// The rules of a receipt (PAGAMENTOS) that hold whatever screen edits it: its amount from the
// principal, the discount and the increase, when that amount must be worked out again, and the
// payee and identification copied from a client.
//
// The amount is principal - discount + increase (an empty component counts as 0). It follows
// the components: whenever one of them differs from what it was when the amount was last set
// (worked out, typed by hand or read with the record), the amount is worked out again, so the
// amount printed never disagrees with the components printed beside it. An amount typed by
// hand stands as long as no component changes after it.

#include <QString>
#include <QVariant>

#include <optional>

namespace quintor {

struct ReceiptComponents {
    QVariant principal;
    QVariant discount;
    QVariant increase;

    // Same values (an empty component equals an empty one, a number equals the same number).
    bool sameAs(const ReceiptComponents &other) const;
    // Whether all three are empty.
    bool isEmpty() const;
};

class ReceiptAmount {
public:
    // principal - discount + increase, an empty component counting as 0.
    static double of(const ReceiptComponents &components);
    // A receipt cannot state a negative amount: its words would state a positive sum.
    static bool isNegative(double amount);
    static QString negativeMessage();

    // Follows a record from now on: its amount (possibly empty) goes with these components.
    void start(const ReceiptComponents &components, const QVariant &amount);
    // The amount was set by hand while these were the components.
    void amountTyped(const ReceiptComponents &components);
    // The amount the record must take now: a new one when the components differ from those
    // the amount was set with, or when there is no amount yet and a component is filled;
    // nothing when the amount stands. A new amount becomes the one set.
    std::optional<double> update(const ReceiptComponents &now);

private:
    ReceiptComponents m_basis;
    bool m_hasAmount = false;
};

// What a receipt copies from its client: the name as payee (cut to the payee column's 30
// characters) and the CNPJ or CPF as identification (cut to its 20). No client: both empty.
struct ReceiptPayee {
    QVariant payee;
    QVariant identification;

    static constexpr int kPayeeWidth = 30;
    static constexpr int kIdentificationWidth = 20;
    static ReceiptPayee fromClient(const QVariant &name, const QVariant &document);
    static ReceiptPayee none() { return {}; }
};

} // namespace quintor
