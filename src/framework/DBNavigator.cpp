/*
 * Builds one tool button per entry of kButtons, in that order, keyed in m_buttons by Button value,
 * and sends each click to btnClick. updateButtons recomputes every button's enabled state from the
 * data set's activity, position, record count, read-only flag and editing state; it runs on each
 * data set signal the bar listens to, on visibility and enablement changes, and after each press.
 * btnClick ignores a disabled button, so a press the current state forbids never reaches the data
 * set.
 */
#include "framework/DBNavigator.h"

#include "framework/Mensagens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace quintor {

namespace {

struct ButtonInfo {
    DBNavigator::Button button;
    const char *glyph;
    const char *hint;
};

// In their fixed order on the bar.
const ButtonInfo kButtons[] = {
    {DBNavigator::First, "|\u25C0", "Primeiro"},  {DBNavigator::Prior, "\u25C0", "Anterior"},
    {DBNavigator::Next, "\u25B6", "Próximo"},      {DBNavigator::Last, "\u25B6|", "Último"},
    {DBNavigator::Insert, "+", "Inserir"},         {DBNavigator::Delete, "\u2212", "Excluir"},
    {DBNavigator::Edit, "\u25B2", "Alterar"},      {DBNavigator::Post, "\u2714", "Gravar"},
    {DBNavigator::Cancel, "\u2716", "Cancelar"},   {DBNavigator::Refresh, "\u21BB", "Atualizar"},
};

} // namespace

DBNavigator::DBNavigator(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonInfo &info : kButtons) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(info.glyph));
        b->setToolTip(QString::fromUtf8(info.hint));
        b->setStatusTip(b->toolTip());
        // Pressing a button does not take the keyboard focus from the widget being edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        b->setMinimumWidth(25);
        layout->addWidget(b);
        m_buttons.insert(info.button, b);
        const Button which = info.button;
        connect(b, &QToolButton::clicked, this, [this, which] { btnClick(which); });
    }
    setVisibleButtons(m_visible);
}

void DBNavigator::setDataSet(DataSet *dataSet)
{
    // All connections from the previous data set are dropped. m_dataSet is a QPointer, so once the
    // data set is destroyed it reads null and the destroyed signal leaves every button disabled.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &DataSet::dataReset, this, &DBNavigator::updateButtons);
        connect(dataSet, &DataSet::currentChanged, this, &DBNavigator::updateButtons);
        connect(dataSet, &DataSet::stateChanged, this, &DBNavigator::updateButtons);
        connect(dataSet, &DataSet::rowInserted, this, &DBNavigator::updateButtons);
        connect(dataSet, &DataSet::rowRemoved, this, &DBNavigator::updateButtons);
        connect(dataSet, &DataSet::fieldChanged, this, &DBNavigator::updateButtons);
        connect(dataSet, &QObject::destroyed, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(Buttons buttons)
{
    m_visible = buttons;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setVisible(buttons.testFlag(Button(it.key())));
    updateButtons();
}

void DBNavigator::setHints(const QStringList &hints)
{
    // Hints go to the visible buttons in bar order, skipping hidden ones; extra hints are ignored.
    // With Next and Last visible and hints {"A", "B", "C"}, Next gets "A", Last gets "B".
    int i = 0;
    for (const ButtonInfo &info : kButtons) {
        if (!m_visible.testFlag(info.button))
            continue;
        if (i >= hints.size())
            break;
        setHint(info.button, hints.at(i++));
    }
}

void DBNavigator::setHint(Button button, const QString &hint)
{
    if (QToolButton *b = m_buttons.value(button)) {
        b->setToolTip(hint);
        b->setStatusTip(hint);
    }
}

QString DBNavigator::hint(Button button) const
{
    QToolButton *b = m_buttons.value(button);
    return b ? b->toolTip() : QString();
}

bool DBNavigator::isButtonEnabled(Button button) const
{
    QToolButton *b = m_buttons.value(button);
    return b && b->isEnabled();
}

void DBNavigator::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A disabled bar counts as inactive in updateButtons, so every button goes off with it.
    if (event->type() == QEvent::EnabledChange)
        updateButtons();
}

// The buttons follow the position and the state: moving needs somewhere to go, editing a
// record, posting and cancelling an edit in progress.
void DBNavigator::updateButtons()
{
    DataSet *ds = m_dataSet;
    const bool active = isEnabled() && ds && ds->isActive();
    const bool editing = active && ds->isEditing();
    const bool writable = active && !ds->isReadOnly();
    // With 5 records on row 0, First and Prior are off and Next and Last on; on row 4, 4 < 4 fails
    // and Next and Last go off. With no records both ends are off.
    const int row = active ? ds->recNo() : -1;
    const int count = active ? ds->recordCount() : 0;
    const bool canUp = active && row > 0;
    const bool canDown = active && row >= 0 && row < count - 1;
    // Every Button value was inserted by the constructor, so value() finds a button for each of
    // the ten.
    auto set = [this](Button b, bool on) { m_buttons.value(b)->setEnabled(on); };
    set(First, canUp);
    set(Prior, canUp);
    set(Next, canDown);
    set(Last, canDown);
    set(Insert, writable && !editing);
    set(Delete, writable && count > 0 && !editing);
    set(Edit, writable && count > 0 && !editing);
    set(Post, editing);
    set(Cancel, editing);
    set(Refresh, active && !editing);
}

void DBNavigator::btnClick(Button button)
{
    DataSet *ds = m_dataSet;
    // This checks the enabled state, not visibility, so code can press an enabled hidden button.
    if (!ds || !isButtonEnabled(button))
        return;
    // If the data set throws, the button refresh and clicked are skipped and the exception reaches
    // the caller.
    Q_EMIT beforeAction(button);
    switch (button) {
    case First: ds->first(); break;
    case Prior: ds->prior(); break;
    case Next: ds->next(); break;
    case Last: ds->last(); break;
    case Insert: ds->insert(); break;
    case Delete:
        // A declined confirmation deletes nothing but still emits clicked.
        if (!m_confirmDelete || MsgConfirma(QStringLiteral("Excluir o registro?")))
            ds->deleteRecord();
        break;
    case Edit: ds->edit(); break;
    case Post: ds->post(); break;
    case Cancel: ds->cancel(); break;
    case Refresh: ds->refresh(); break;
    }
    updateButtons();
    Q_EMIT clicked(button);
}

} // namespace quintor
