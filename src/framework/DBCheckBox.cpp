/*
 * A check box whose state always comes from the field. FieldDataLink calls refresh on record
 * changes and stateChanged on data-set state changes, and ReadOnlyFilter blocks input while the
 * field can't be modified. A click writes the field and then re-reads it.
 */
#include "framework/DBCheckBox.h"

#include "db/DataSet.h"
#include "framework/FieldDataLink.h"

namespace quintor {

DBCheckBox::DBCheckBox(QWidget *parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent), m_link(new FieldDataLink(this)), m_readOnly(new ReadOnlyFilter(this))
{
    m_readOnly->watch(this);
    m_link->onRefresh = [this] { refresh(); };
    m_link->onStateChanged = [this] { stateChanged(); };
    // This sets the read-only state before any data set is bound.
    stateChanged();
}

void DBCheckBox::setDataSet(DataSet *dataSet) { m_link->setDataSet(dataSet); }
DataSet *DBCheckBox::dataSet() const { return m_link->dataSet(); }
void DBCheckBox::setDataField(const QString &name) { m_link->setFieldName(name); }
QString DBCheckBox::dataField() const { return m_link->fieldName(); }
Field *DBCheckBox::field() const { return m_link->field(); }

void DBCheckBox::setValueChecked(const QString &value)
{
    m_checked = value;
    // The box is re-read at once to match the new value.
    refresh();
}

void DBCheckBox::setValueUnchecked(const QString &value)
{
    m_unchecked = value;
    refresh();
}

void DBCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    refresh();
}

bool DBCheckBox::isReadOnly() const { return m_readOnly->isReadOnly(); }

bool DBCheckBox::matches(const QString &values, const QString &value)
{
    const QString v = value.trimmed();
    // Each alternative is trimmed and compared ignoring case, so "S;s" also matches " s ".
    for (const QString &candidate : values.split(QLatin1Char(';')))
        if (candidate.trimmed().compare(v, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void DBCheckBox::stateChanged() { m_readOnly->setReadOnly(!m_link->canModify()); }

void DBCheckBox::refresh()
{
    bool ticked = false;
    // With no active link, or a null field, the box is unticked.
    if (m_link->active() && !m_link->field()->isNull()) {
        Field *f = m_link->field();
        // A value not among the checked values leaves the box unticked, even when it is not among
        // the unchecked ones either.
        ticked = f->type() == FieldType::Boolean ? f->value().toBool() : matches(m_checked, f->asString());
    }
    setChecked(ticked);
}

// A click or the space bar: write the other value; the box shows what the field holds.
void DBCheckBox::nextCheckState()
{
    // Returning before the base class runs means the box does not toggle at all while not editing.
    if (!m_link->canModify())
        return;
    Field *f = m_link->field();
    const bool tick = !isChecked();
    if (f->type() == FieldType::Boolean)
        f->setValue(tick);
    else
        f->setValue((tick ? m_checked : m_unchecked).split(QLatin1Char(';')).first());
    refresh();
}

} // namespace quintor
