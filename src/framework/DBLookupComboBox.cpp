#include "framework/DBLookupComboBox.h"

#include "framework/FieldDataLink.h"

namespace quintor {

namespace {

QString keyText(const QVariant &value) { return value.isNull() ? QString() : value.toString().trimmed(); }

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent), m_link(new FieldDataLink(this)), m_readOnly(new ReadOnlyFilter(this))
{
    m_readOnly->watch(this);
    m_link->onRefresh = [this] {
        watchList(effectiveList());
        refresh();
    };
    m_link->onStateChanged = [this] { stateChanged(); };
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::chosen);
    stateChanged();
}

void DBLookupComboBox::setDataSet(DataSet *dataSet) { m_link->setDataSet(dataSet); }
DataSet *DBLookupComboBox::dataSet() const { return m_link->dataSet(); }
void DBLookupComboBox::setDataField(const QString &name) { m_link->setFieldName(name); }
QString DBLookupComboBox::dataField() const { return m_link->fieldName(); }
Field *DBLookupComboBox::field() const { return m_link->field(); }

void DBLookupComboBox::setListSource(DataSet *list)
{
    m_list = list;
    watchList(effectiveList());
}

DataSet *DBLookupComboBox::listSource() const { return m_list; }

void DBLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    fillList();
}

QString DBLookupComboBox::listField() const { return m_listField; }

void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    fillList();
}

QString DBLookupComboBox::keyField() const { return m_keyField; }

bool DBLookupComboBox::isReadOnly() const { return m_readOnly->isReadOnly(); }

DataSet *DBLookupComboBox::effectiveList() const
{
    if (m_list)
        return m_list;
    Field *f = field();
    return f && f->kind() == FieldKind::Lookup ? f->lookupDataSet : nullptr;
}

QString DBLookupComboBox::effectiveListField() const
{
    if (!m_listField.isEmpty())
        return m_listField;
    Field *f = field();
    return f && f->kind() == FieldKind::Lookup ? f->lookupResultField : QString();
}

QString DBLookupComboBox::effectiveKeyField() const
{
    if (!m_keyField.isEmpty())
        return m_keyField;
    Field *f = field();
    return f && f->kind() == FieldKind::Lookup && !f->lookupKeyFields.isEmpty() ? f->lookupKeyFields.first() : QString();
}

Field *DBLookupComboBox::keyTarget() const
{
    Field *f = field();
    if (f && f->kind() == FieldKind::Lookup)
        return f->keyFields.isEmpty() ? nullptr : f->dataSet()->findField(f->keyFields.first());
    return f;
}

void DBLookupComboBox::watchList(DataSet *list)
{
    if (m_watchedList == list)
        return;
    if (m_watchedList)
        disconnect(m_watchedList, nullptr, this, nullptr);
    m_watchedList = list;
    if (list) {
        connect(list, &DataSet::dataReset, this, &DBLookupComboBox::fillList);
        connect(list, &DataSet::rowInserted, this, &DBLookupComboBox::fillList);
        connect(list, &DataSet::rowRemoved, this, &DBLookupComboBox::fillList);
        connect(list, &DataSet::rowChanged, this, &DBLookupComboBox::fillList);
    }
    fillList();
}

void DBLookupComboBox::fillList()
{
    m_updating = true;
    clear();
    DataSet *list = effectiveList();
    Field *shown = list && list->isActive() ? list->findField(effectiveListField()) : nullptr;
    Field *key = list && list->isActive() ? list->findField(effectiveKeyField()) : nullptr;
    if (shown && key) {
        for (int r = 0; r < list->recordCount(); ++r)
            addItem(shown->displayText(list->valueAt(r, shown->index())), list->valueAt(r, key->index()));
    }
    m_updating = false;
    refresh();
}

void DBLookupComboBox::stateChanged()
{
    Field *target = keyTarget();
    m_readOnly->setReadOnly(!m_link->canModify() || !target || target->readOnly);
}

QVariant DBLookupComboBox::keyValue() const
{
    const int i = currentIndex();
    return i < 0 ? QVariant() : itemData(i);
}

void DBLookupComboBox::refresh()
{
    if (m_updating)
        return;
    m_updating = true;
    Field *target = m_link->active() ? keyTarget() : nullptr;
    int index = -1;
    if (target && !target->isNull()) {
        const QString wanted = keyText(target->value());
        for (int i = 0; i < count(); ++i) {
            if (keyText(itemData(i)) == wanted) {
                index = i;
                break;
            }
        }
    }
    setCurrentIndex(index);
    m_updating = false;
}

void DBLookupComboBox::chosen(int index)
{
    Field *target = keyTarget();
    if (m_updating || index < 0 || !target || !m_link->canModify())
        return;
    writeField(target, itemData(index), m_updating);
    refresh();
}

} // namespace quintor
