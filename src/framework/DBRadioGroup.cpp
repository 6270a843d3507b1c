/*
 * Radio buttons bound to a field: one per caption, each standing for a value (the entry of
 * setValues at the same position, else the caption). rebuild replaces the buttons whenever
 * captions or columns change; refresh checks the button whose value equals the field's text;
 * chosen writes a click's value, then refresh shows what the field now holds. Each button is
 * handed to m_readOnly, which stateChanged sets from whether the link can modify the field.
 */
#include "framework/DBRadioGroup.h"

#include "db/DataSet.h"
#include "framework/FieldDataLink.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace quintor {

DBRadioGroup::DBRadioGroup(QWidget *parent) : DBRadioGroup(QString(), parent) {}

DBRadioGroup::DBRadioGroup(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent),
      m_link(new FieldDataLink(this)),
      m_readOnly(new ReadOnlyFilter(this)),
      m_group(new QButtonGroup(this)),
      m_layout(new QGridLayout(this))
{
    m_link->onRefresh = [this] { refresh(); };
    m_link->onStateChanged = [this] { stateChanged(); };
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::chosen);
    stateChanged();
}

void DBRadioGroup::setDataSet(DataSet *dataSet) { m_link->setDataSet(dataSet); }
DataSet *DBRadioGroup::dataSet() const { return m_link->dataSet(); }
void DBRadioGroup::setDataField(const QString &name) { m_link->setFieldName(name); }
QString DBRadioGroup::dataField() const { return m_link->fieldName(); }
Field *DBRadioGroup::field() const { return m_link->field(); }

void DBRadioGroup::setItems(const QStringList &captions)
{
    m_items = captions;
    rebuild();
}

void DBRadioGroup::setValues(const QStringList &values)
{
    m_values = values;
    refresh();
}

void DBRadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    rebuild();
}

bool DBRadioGroup::isReadOnly() const { return m_readOnly->isReadOnly(); }

QRadioButton *DBRadioGroup::button(int index) const { return qobject_cast<QRadioButton *>(m_group->button(index)); }

// Items fill the columns top to bottom, as many rows per column as needed.
void DBRadioGroup::rebuild()
{
    const auto old = m_group->buttons();
    for (QAbstractButton *b : old) {
        m_group->removeButton(b);
        delete b;
    }
    // Rows per column round up: 5 items in 2 columns give 3 rows, items 0 to 2 in column 0 and 3
    // to 4 in column 1. With no items rows is 0, and the guards avoid dividing by it.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto *b = new QRadioButton(m_items.at(i), this);
        m_readOnly->watch(b);
        m_group->addButton(b, i);
        m_layout->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    refresh();
}

QString DBRadioGroup::valueOf(int index) const
{
    if (index < 0)
        return QString();
    // With items {"Sim", "Não"} and values {"S"}, index 0 gives "S" and index 1 gives "Não".
    return index < m_values.size() ? m_values.at(index) : m_items.value(index);
}

int DBRadioGroup::itemIndex() const { return m_group->checkedId(); }

void DBRadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_items.size() && m_link->canModify())
        chosen(index);
}

void DBRadioGroup::stateChanged() { m_readOnly->setReadOnly(!m_link->canModify()); }

void DBRadioGroup::refresh()
{
    if (m_updating)
        return;
    // A null field or a value matching no item leaves every button unchecked.
    int index = -1;
    if (m_link->active() && !m_link->field()->isNull()) {
        const QString value = m_link->field()->asString();
        for (int i = 0; i < m_items.size(); ++i) {
            if (valueOf(i) == value) {
                index = i;
                break;
            }
        }
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is off while the
    // states are set.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(m_group->id(b) == index);
    m_group->setExclusive(true);
}

void DBRadioGroup::chosen(int index)
{
    // A click that cannot be written is undone by showing the field's value again.
    if (m_updating || !m_link->canModify()) {
        refresh();
        return;
    }
    try {
        writeField(m_link->field(), valueOf(index), m_updating);
    } catch (...) {
        // A failed write puts the buttons back on the field's value before the exception
        // propagates.
        refresh();
        throw;
    }
    refresh();
}

} // namespace quintor
