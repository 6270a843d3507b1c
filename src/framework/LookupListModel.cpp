/*
 * Builds the drop-down entries of a look-up list from a DataSet. setList connects the set's reset
 * and row signals to reset(), which looks up the key and shown columns and the row count again and
 * drops the key hash. data() reads texts from the set on demand, while rowOfKey builds the hash on
 * its first call after a reset. Entry 0 is always the empty one, so entry n is record n-1.
 */
#include "framework/LookupListModel.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace quintor {

LookupListModel::LookupListModel(QObject *parent) : QAbstractListModel(parent) {}

DataSet *LookupListModel::list() const { return m_list; }

QString LookupListModel::keyText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

void LookupListModel::setList(DataSet *list, const QString &keyField, const QString &listField)
{
    if (m_list != list) {
        if (m_list)
            disconnect(m_list, nullptr, this, nullptr);
        m_list = list;
        if (list) {
            connect(list, &DataSet::dataReset, this, &LookupListModel::reset);
            connect(list, &DataSet::rowInserted, this, &LookupListModel::reset);
            connect(list, &DataSet::rowRemoved, this, &LookupListModel::reset);
            connect(list, &DataSet::rowChanged, this, &LookupListModel::reset);
        }
    }
    m_keyFieldName = keyField;
    m_listFieldName = listField;
    // Called even when the list is the same, so new field names take effect at once.
    reset();
}

void LookupListModel::reset()
{
    beginResetModel();
    resolveFields();
    m_index.clear();
    m_indexed = false;
    endResetModel();
}

void LookupListModel::resolveFields()
{
    m_keyColumn = m_listColumn = -1;
    m_rows = 0;
    // A closed list, or one lacking either field, leaves zero records, so only the empty entry
    // shows.
    if (!m_list || !m_list->isActive())
        return;
    const Field *key = m_list->findField(m_keyFieldName);
    const Field *shown = m_list->findField(m_listFieldName);
    if (!key || !shown)
        return;
    m_keyColumn = key->index();
    m_listColumn = shown->index();
    m_rows = m_list->recordCount();
}

void LookupListModel::buildIndex() const
{
    m_index.clear();
    // Entry numbers are record + 1: with keys A, B, A the hash ends as A→1, B→2.
    m_index.reserve(m_rows);
    // Backwards, so that the first row of a key is the one kept.
    for (int r = m_rows - 1; r >= 0; --r)
        m_index[keyText(m_list->valueAt(r, m_keyColumn))] = r + 1;
    m_indexed = true;
}

int LookupListModel::rowOfKey(const QVariant &key) const
{
    if (key.isNull())
        return 0;
    // A record count that differs from m_rows means the set changed without a signal reaching the
    // model yet; -1 is returned rather than an entry taken from stale columns.
    if (m_keyColumn < 0 || !m_list || m_list->recordCount() != m_rows)
        return -1;
    if (!m_indexed)
        buildIndex();
    return m_index.value(keyText(key), -1);
}

QVariant LookupListModel::keyAt(int row) const
{
    if (row <= 0 || row > m_rows || !m_list || m_list->recordCount() != m_rows)
        return QVariant();
    return m_list->valueAt(row - 1, m_keyColumn);
}

int LookupListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows + 1;
}

QVariant LookupListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row > m_rows)
        return QVariant();
    if (role == Qt::UserRole)
        return keyAt(row);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // The rows may have changed while the list's controls were suspended: the model hears
    // of it when they are resumed.
    if (row == 0 || !m_list || m_list->recordCount() != m_rows)
        return QString();
    const Field *shown = m_list->field(m_listColumn);
    return shown->displayText(m_list->valueAt(row - 1, m_listColumn));
}

} // namespace quintor
