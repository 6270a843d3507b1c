#pragma once
// Row of buttons that move through a DataSet and edit it: first, prior, next, last, insert,
// delete, edit, post, cancel and refresh. Screens choose which buttons show and give them
// their own hints; the buttons follow the data set's position and state.

#include <QFlags>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "db/DataSet.h"

class QToolButton;

namespace quintor {

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 0x001,
        Prior = 0x002,
        Next = 0x004,
        Last = 0x008,
        Insert = 0x010,
        Delete = 0x020,
        Edit = 0x040,
        Post = 0x080,
        Cancel = 0x100,
        Refresh = 0x200,
    };
    Q_ENUM(Button)
    Q_DECLARE_FLAGS(Buttons, Button)

    static constexpr Buttons navigationButtons() { return Buttons(First | Prior | Next | Last); }
    static constexpr Buttons allButtons() { return Buttons(0x3ff); }

    explicit DBNavigator(QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }

    // The buttons shown, in the fixed order above (first, prior, next, last by default).
    void setVisibleButtons(Buttons buttons);
    Buttons visibleButtons() const { return m_visible; }

    // Hints, in the order of the visible buttons or one by one. The defaults are
    // "Primeiro", "Anterior", "Próximo", "Último", "Inserir", "Excluir", "Alterar",
    // "Gravar", "Cancelar", "Atualizar".
    void setHints(const QStringList &hints);
    void setHint(Button button, const QString &hint);
    QString hint(Button button) const;

    // Delete asks "Excluir o registro?" first (the default) or deletes at once.
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }
    bool confirmDelete() const { return m_confirmDelete; }

    QToolButton *button(Button button) const { return m_buttons.value(button); }
    bool isButtonEnabled(Button button) const;

    // Does what pressing the button does. Errors of the data set (a post the database
    // refuses) propagate to the caller.
    void btnClick(Button button);

Q_SIGNALS:
    // Before and after the data set acts on a press.
    void beforeAction(quintor::DBNavigator::Button button);
    void clicked(quintor::DBNavigator::Button button);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateButtons();

    QPointer<DataSet> m_dataSet;
    QHash<int, QToolButton *> m_buttons;
    Buttons m_visible = navigationButtons();
    bool m_confirmDelete = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DBNavigator::Buttons)

} // namespace quintor
