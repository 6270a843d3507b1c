/*
 * Enables main-menu items from a permission source, lists the menu's transaction names, and checks
 * a new password against the stored form that CodificaSenha produces. habilitaMenu starts a
 * recursive walk over the menu bar's top-level actions, and desabilitaMenu reuses that walk with a
 * source whose rows deny everything. confereNovaSenha runs the password checks in a fixed order:
 * blank, then confirmation, then storability through problemaNaNovaSenha.
 */
#include "app/Permissoes.h"

#include "app/MainMenu.h"
#include "framework/ComFuncoes.h"
#include "framework/Mensagens.h"
#include "framework/PermissionSource.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>

namespace quintor {

namespace {

// The counter goes up and the step runs before the separator test, so separators are counted too
// and the total matches contaItensMenu.
void walk(const QList<QAction *> &items, const PermissionSource &permissoes, const std::function<void()> &passo,
          int &visitados)
{
    for (QAction *item : items) {
        ++visitados;
        if (passo)
            passo();
        if (isSeparatorItem(item))
            continue;
        // The item is enabled first, so an item with no row stays enabled and a disabling left by
        // an earlier walk is undone.
        item->setEnabled(true);
        PermissionRow row;
        if (permissoes.findPermission(item->objectName(), &row)) {
            bool numero = false;
            const int nivel = row.CNIVELACESSO.trimmed().toInt(&numero);
            // A level of " 0 " trims to "0" and enables the item, and so does a blank level; "1"
            // disables it, and "abc" fails toInt, so numero is false and the item is disabled.
            item->setEnabled(row.CNIVELACESSO.trimmed().isEmpty() || (numero && nivel == 0));
        }
        // The walk goes down into disabled items too, so their sub-items are still counted and
        // stepped.
        walk(subItems(item), permissoes, passo, visitados);
    }
}

// Every item has a row, and the row grants nothing.
class NenhumaPermissao : public PermissionSource {
public:
    // Answers true for every name with the row from deniedPermission, so every item that is not a
    // separator is judged by that row instead of being left enabled.
    bool findPermission(const QString &transacao, PermissionRow *row) const override
    {
        if (row)
            *row = deniedPermission(transacao);
        return true;
    }
};

} // namespace

void desabilitaMenu(QMenuBar *menu)
{
    habilitaMenu(menu, NenhumaPermissao());
}

int habilitaMenu(QMenuBar *menu, const PermissionSource &permissoes, const std::function<void()> &passo)
{
    int visitados = 0;
    if (menu)
        walk(menu->actions(), permissoes, passo, visitados);
    return visitados;
}

int contaItensMenu(const QMenuBar *menu)
{
    return int(allMenuActions(menu).size());
}

QStringList transacoesDoMenu(const QMenuBar *menu)
{
    QStringList names;
    // allMenuActions also returns separators, and they carry no transaction, so they are dropped
    // here.
    for (QAction *a : allMenuActions(menu))
        if (!isSeparatorItem(a))
            names << a->objectName();
    return names;
}

bool senhaEmBranco(const QString &senha)
{
    return CodificaSenha(senha).isEmpty();
}

QString problemaNaNovaSenha(const QString &senha)
{
    const QString codificada = CodificaSenha(senha);
    // The limit is checked on the stored form, not the typed text, because the stored form is what
    // must fit the column.
    if (codificada.size() > kTamanhoSenha)
        return QStringLiteral("A senha deve ter no máximo %1 caracteres.").arg(kTamanhoSenha);
    // The stored form raises every code by 263: a character near the end of the basic plane
    // (or half of a pair) would not come out as a character that the database keeps.
    for (const QChar c : codificada) {
        // This undoes the raise by 263 with wraparound. A stored code of 0xD800 gives 0xD6F9,
        // which is above 0xD6F8 and is refused. A stored code of 0x0100 wraps to 0xFFF9 and is
        // refused as well.
        const int original = (c.unicode() + 0x10000 - 263) % 0x10000;
        if (original > 0xD7FF - 263)
            return QStringLiteral("A senha contém caracteres que não podem ser usados.");
    }
    return QString();
}

bool confereNovaSenha(QLineEdit *senha, QLineEdit *confirmacao)
{
    // An empty password would let anyone in with an empty one.
    if (senhaEmBranco(senha->text())) {
        MsgAtencao(QStringLiteral("Nova senha deve ser informada."));
        senha->setFocus();
        return false;
    }
    // The two texts are compared in stored form, so a confirmation that differs only in what
    // encoding drops still matches.
    if (CodificaSenha(senha->text()) != CodificaSenha(confirmacao->text())) {
        MsgInformacao(QStringLiteral("A senha digitada está incorreta."));
        senha->setFocus();
        return false;
    }
    // Storability is checked last, so an empty or mismatched entry gets its own message first.
    const QString problema = problemaNaNovaSenha(senha->text());
    if (!problema.isEmpty()) {
        MsgAtencao(problema);
        senha->setFocus();
        return false;
    }
    return true;
}

} // namespace quintor
