#pragma once
// "Orçamento/Processo": one quote at a time, its header and its items ("Serviços
// Solicitados"), with the commands that approve it into a process, close and cancel it
// ("Opções >>"). The window opens on a new quote. A quote is numbered when first saved, and
// items follow at once. Every command that changes a quote or its items reads its status
// from the database first (Orcamentos); the rights come from the user's permission row of
// "Oramento1", and a user without that row has none.

#include <QDialog>
#include <QSqlDatabase>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace quintor {

class DataSet;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class LookupListModel;
class Orcamentos;
class TdmDB;
class TNumberEdit;

class TFormMovOrcamento : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMovOrcamento(TdmDB &dm, QWidget *parent = nullptr);
    ~TFormMovOrcamento() override;

    static QString transacao() { return QStringLiteral("Oramento1"); }
    static QString tituloBase() { return QStringLiteral("Orçamento/Processo No."); }

    bool CanInsert = false;
    bool CanAltera = false;
    bool CanDelete = false;

    DataSet *QueryOrcamento = nullptr;
    DataSet *QueryItens = nullptr;
    DataSet *QueryListaClientes = nullptr;
    DataSet *QueryColaboradores = nullptr;
    DataSet *QueryListaServicos = nullptr;

    // Header.
    DBEdit *DBEditCliente = nullptr;
    QToolButton *BtnPesqCliente = nullptr;
    DBLookupComboBox *DBLookupCliente = nullptr;
    DBEdit *DBEditData = nullptr;
    DBEdit *DBEditFormaPagamento = nullptr;
    DBLookupComboBox *DBLookupColaborador = nullptr;
    DBEdit *DBEditContato = nullptr;
    DBEdit *DBEditPrazo = nullptr;
    DBEdit *DBEditObservacoes = nullptr;
    DBEdit *DBEditTotal = nullptr;
    QLabel *LabelStatus = nullptr;
    DBCheckBox *DBCheckLancaCobranca = nullptr;
    // Items.
    DBGrid *DBGridItens = nullptr;
    QLineEdit *EditCodigoServico = nullptr;
    QComboBox *ComboServico = nullptr;
    TNumberEdit *EditQtd = nullptr;
    TNumberEdit *EditUnitario = nullptr;
    TNumberEdit *EditDesconto = nullptr;
    DBNavigator *DBNavigatorItens = nullptr;
    QToolButton *BtnItemIncluir = nullptr;
    QToolButton *BtnItemExcluir = nullptr;
    QToolButton *BtnItemAlterar = nullptr;
    QToolButton *BtnItemGravar = nullptr;
    QToolButton *BtnItemCancelar = nullptr;
    // Buttons.
    QPushButton *BitBtnIncluir = nullptr;
    QPushButton *BitBtnAlterar = nullptr;
    QPushButton *BitBtnGravar = nullptr;
    QPushButton *BitBtnCancelar = nullptr;
    QPushButton *BitBtnPesquisar = nullptr;
    QPushButton *BitBtnImprimir = nullptr;
    QPushButton *BitBtnDeletar = nullptr;
    QPushButton *BitBtnFechar = nullptr;
    QPushButton *BitBtnOpcoes = nullptr;
    QMenu *MenuOpcoes = nullptr;
    QAction *Aprovar1 = nullptr, *Encerrar1 = nullptr, *CancelarOrcamento1 = nullptr;
    QAction *Arquivar1 = nullptr, *ReAbrir1 = nullptr;
    QMenu *PopupMenu = nullptr;
    QAction *IncluirItem1 = nullptr, *DeletarItem1 = nullptr;

    // --- the quote ---
    void Incluir();
    void Alterar();
    bool Gravar();  // false when a check refused the quote (the user was told)
    void Cancelar();
    void Pesquisar();
    void Imprimir();
    void Deletar();
    void Aprovar();
    void Encerrar();
    void CancelarOrcamento();
    // Shows the quote `numero` ("" for none).
    void abreOrcamento(const QString &numero);
    QString numeroAtual() const;

    // --- the items ---
    enum class EstadoItem { Nenhum, Novo, Alterando };
    EstadoItem estadoItem() const { return m_item; }
    void IncluirItem();
    void AlterarItem();
    bool GravarItem();  // false when the item could not be written (the user was told)
    void CancelarItem();
    void DeletarItem();
    // The code typed in the item's code box: looks the service up and prices the item.
    bool servicoInformado();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createLayout();
    void createActions();
    void readRights();
    void atualizaEstado();
    void antesDeGravar(DataSet &ds);
    void reabreItens(std::optional<int> item = std::nullopt);
    void releOrcamento();
    void habilitaItem(bool editando);
    void limpaItem();
    void aplicaServico(const QString &codigo);
    bool podeFechar();
    // Runs a command of the quote; a refusal because of the stored status is shown and the
    // quote read again.
    template <typename Fn> void comando(Fn fn);

    TdmDB &m_dm;
    QSqlDatabase m_db;
    std::unique_ptr<Orcamentos> m_orcamentos;
    LookupListModel *m_servicos = nullptr;
    EstadoItem m_item = EstadoItem::Nenhum;
    std::optional<int> m_itemAnterior;
    QString m_codigoVerificado;  // the code box's text last looked up
    bool m_mostrado = false;
};

}  // namespace quintor
