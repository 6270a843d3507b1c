#pragma once
// "Controle de Recebimento": the title and subtitle of the receipt control list of the
// clients the refined search lists; "Visualizar" previews it.

#include "framework/TFormDlgFiltroRelPadrao.h"

#include <QList>
#include <QVariant>

#include <memory>

class QLineEdit;

namespace quintor {

class TFormRelControleRecebimento;

class TFormDlgFiltroRelControle : public TFormDlgFiltroRelPadrao {
    Q_OBJECT
public:
    explicit TFormDlgFiltroRelControle(const QList<int> &codigos, QWidget *parent = nullptr);
    ~TFormDlgFiltroRelControle() override;

    // The codes as the search hands them (anything but a whole number is left out).
    static QList<int> codigosDe(const QVariantList &lista);

    QLineEdit *EditTitulo = nullptr;
    QLineEdit *EditSubTitulo = nullptr;

    std::unique_ptr<TFormRelControleRecebimento> relatorio() const;
    void Visualizar();

private:
    QList<int> m_codigos;
};

} // namespace quintor
