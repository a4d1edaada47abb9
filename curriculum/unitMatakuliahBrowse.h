#pragma once
#include "core/refform.h"
#include "curriculum/coursebrowse.h"

// The curriculum to look at and print: the course browse without adding, deleting or the
// input window, whose course dialog changes nothing.
class TfrmMatakuliahBrowse : public TCourseBrowse {
    Q_OBJECT
public:
    explicit TfrmMatakuliahBrowse(QWidget *parent = nullptr);

protected:
    void OpenForColumn(int col) override;

private:
    FormInstance<TfrmMatakuliahBrowse> m_instance;
};

extern TfrmMatakuliahBrowse *frmMatakuliahBrowse;
