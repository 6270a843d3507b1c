#pragma once
// The elaboration control checklists: which clients each menu command lists (the lines it
// appends to the statement), the columns it shows as registration and regime type, its
// title and subtitle; the short regime descriptions printed beside each client; and the
// selection of client codes of the DIRF list.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace quintor {

class SqlDialect;

// A: code and company, registration/type/city under the name, three boxes.
// B: code, company and the fiscal responsible, registration/type under the name, three boxes.
enum class LayoutControle { A, B };

struct ComandoControle {
    QString transacao;  // the menu item's name
    LayoutControle layout = LayoutControle::A;
    QStringList linhas;  // appended to the statement, one per line, before the ordering
    QString colunaTipo;
    QString colunaRegistro;
    QString titulo;
    QString subtitulo;
};

// Every menu command of the checklists (the DIRF list has its dialog: comandoDIRF()).
QList<ComandoControle> comandosControle(const SqlDialect &dialect);
std::optional<ComandoControle> comandoControle(const QString &transacao, const SqlDialect &dialect);

// The statement of a layout with the command's lines and the ordering by client code.
QString sqlControle(LayoutControle layout, const QStringList &linhas);

// The short descriptions of the regime codes (empty for any other code or NULL).
QString descTipoEstadual(const QVariant &codigo);
QString descTipoMunicipal(const QVariant &codigo);
QString descTipoFederal(const QVariant &codigo);

// The client codes chosen in the DIRF dialog: whole numbers only, each once.
class ListaDIRF {
public:
    enum class Resultado { Incluido, Ignorado, Recusado };

    // Blank text and a code already listed are ignored; anything but a positive whole
    // number that fits a client code is refused.
    Resultado adiciona(const QString &texto);
    void limpa() { m_codigos.clear(); }
    bool isEmpty() const { return m_codigos.isEmpty(); }
    const QList<int> &codigos() const { return m_codigos; }
    // As shown to the user: the first code, then each further one on a line beginning with a comma.
    QString texto() const;
    // The condition on the client code ("IN" or, for "Exceto", "NOT IN"); empty when the list is.
    QString condicao(bool exceto) const;

private:
    QList<int> m_codigos;
};

// The DIRF list's command: the active clients, restricted by the selection.
ComandoControle comandoDIRF(const ListaDIRF &lista, bool exceto);

// "IN (1, 2, 3)" for a list of client codes.
QString listaInteiros(const QList<int> &codigos);

} // namespace quintor
