/*
 * Builds the button rows and edits that the small dialogs share. Each function creates its widgets
 * as children of the given dialog or parent and connects only the cancelling side (Cancelar,
 * Fechar, the reject role) to reject(). It returns a layout or box that the caller must still
 * place in its own layout. What OK or Accept does beyond closing is left to the caller.
 */
#include "framework/DialogParts.h"

#include "framework/DBNavigator.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace quintor {

// ok and cancel are out-parameters so the dialog can connect OK's clicked signal itself.
QHBoxLayout *okCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, const QString &okText,
                         const QString &cancelText)
{
    ok = new QPushButton(okText, dialog);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    ok->setDefault(true);
    cancel = new QPushButton(cancelText, dialog);
    cancel->setObjectName(QStringLiteral("BitBtnCancelar"));
    // The layout is made without a parent; it only gets an owner once the caller adds it to a
    // layout.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

QHBoxLayout *navigatorCloseRow(QDialog *dialog, DataSet *rows, int buttons, DBNavigator *&navigator,
                               QPushButton **close)
{
    navigator = new DBNavigator(dialog);
    navigator->setObjectName(QStringLiteral("DBNavigator"));
    // The int is turned into the navigator's Buttons flags, so callers pass an OR of DBNavigator
    // button values.
    navigator->setVisibleButtons(DBNavigator::Buttons(buttons));
    navigator->setDataSet(rows);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), dialog);
    fechar->setObjectName(QStringLiteral("BitBtnFechar"));
    // With autoDefault off, Fechar does not become the default button when it takes the focus, so
    // Enter in the window does not close it by accident.
    fechar->setAutoDefault(false);
    QObject::connect(fechar, &QPushButton::clicked, dialog, &QDialog::reject);
    if (close)
        *close = fechar;
    auto *row = new QHBoxLayout;
    row->addWidget(navigator);
    row->addStretch(1);
    row->addWidget(fechar);
    return row;
}

void setRowEditingHints(DBNavigator *navigator)
{
    navigator->setHint(DBNavigator::Prior, QStringLiteral("Anterior"));
    // fromUtf8 is used because this hint holds a non-ASCII letter.
    navigator->setHint(DBNavigator::Next, QString::fromUtf8("Próximo"));
    navigator->setHint(DBNavigator::Insert, QStringLiteral("Inserir"));
    navigator->setHint(DBNavigator::Delete, QStringLiteral("Excluir"));
    navigator->setHint(DBNavigator::Edit, QStringLiteral("Alterar"));
    navigator->setHint(DBNavigator::Post, QStringLiteral("Gravar"));
    navigator->setHint(DBNavigator::Cancel, QStringLiteral("Cancelar"));
}

QDialogButtonBox *okCancelButtonBox(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    // addButton returns the new push button, so the default flag is set on it directly.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLineEdit *passwordEdit(QWidget *parent, const char *objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace quintor
