#pragma once
// The document types a procedure needs (PROCEDIMENTO_DOCUMENTOS): one checkable line per
// document type, "0007 - description", ordered by description and ticked when the procedure
// needs it. Each tick or untick is written at once.

#include <QDialog>
#include <QSqlDatabase>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quintor {

class TFormDlgSelTiposDocumento : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgSelTiposDocumento(int codProcedimento, QWidget *parent = nullptr,
                                       const QSqlDatabase &db = QSqlDatabase::database());

    // Lists the document types with the procedure's ones ticked (two statements).
    void carrega();
    // The line of a document type.
    static QString linha(int codigo, const QString &descricao);

    const int nCodProcedimento;
    QListWidget *CheckListBoxDocumentos = nullptr;
    QPushButton *BitBtnOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Writes a tick or untick. When it changes nothing (another workstation got there
    // first) or fails (the error is shown), the list is read again as it stands.
    void marcado(QListWidgetItem *item);

    QSqlDatabase m_db;
    bool m_carregando = false;
    bool m_carregado = false;
};

} // namespace quintor
