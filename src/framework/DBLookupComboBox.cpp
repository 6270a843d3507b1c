#include "framework/DBLookupComboBox.h"

#include "framework/FieldDataLink.h"
#include "framework/LookupListModel.h"

#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace quintor {

namespace {

// Widths in characters: of a list field whose width is unknown, and the widest drop-down.
constexpr int kDefaultWidth = 20;
constexpr int kMaxWidth = 40;

// Opens the list below the box, as the Windows styles do. A style that opens it over the box
// (Fusion, the default elsewhere) first measures every entry to size it, which a list of a
// hundred thousand clients cannot afford.
class ListBelowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *listBelowStyle()
{
    static QPointer<QStyle> style;
    if (!style && qApp) {
        style = new ListBelowStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent), m_link(new FieldDataLink(this)), m_readOnly(new ReadOnlyFilter(this)),
      m_model(new LookupListModel(this))
{
    setModel(m_model);
    if (QStyle *below = listBelowStyle())
        setStyle(below);
    // Every entry is one line of text: the drop-down lays out a long list without measuring
    // each entry.
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
    // As wide as the list field (fillList), never measured over every entry.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kDefaultWidth);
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
    fillList();
    // Connected after the model: when the list changes, the model reads it again first, then
    // the entry of the current record is found again.
    if (list) {
        connect(list, &DataSet::dataReset, this, &DBLookupComboBox::refresh);
        connect(list, &DataSet::rowInserted, this, &DBLookupComboBox::refresh);
        connect(list, &DataSet::rowRemoved, this, &DBLookupComboBox::refresh);
        connect(list, &DataSet::rowChanged, this, &DBLookupComboBox::refresh);
    }
}

void DBLookupComboBox::fillList()
{
    m_updating = true;
    DataSet *list = effectiveList();
    m_model->setList(list, effectiveKeyField(), effectiveListField());
    const Field *shown = list ? list->findField(effectiveListField()) : nullptr;
    const int width = !shown ? 0 : shown->displayWidth > 0 ? shown->displayWidth : shown->size;
    setMinimumContentsLength(width > 0 ? qMin(width, kMaxWidth) : kDefaultWidth);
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
    return m_model->keyAt(currentIndex());
}

void DBLookupComboBox::refresh()
{
    if (m_updating)
        return;
    m_updating = true;
    Field *target = m_link->active() ? keyTarget() : nullptr;
    // No record, or a key the list does not hold: nothing chosen. A null key: the empty entry.
    setCurrentIndex(target ? m_model->rowOfKey(target->value()) : -1);
    m_updating = false;
}

void DBLookupComboBox::chosen(int index)
{
    Field *target = keyTarget();
    if (m_updating || index < 0 || !target || !m_link->canModify())
        return;
    writeField(target, m_model->keyAt(index), m_updating);  // the empty entry writes NULL
    refresh();
}

} // namespace quintor
