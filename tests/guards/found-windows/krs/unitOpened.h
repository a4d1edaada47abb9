// A window that others open, find or listen to.
class TfrmOpened : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOpened(QWidget *parent = nullptr);
    void Reload();
    QLineEdit *edtNIM;

signals:
    void chosen(const QString &nim);
};

extern TfrmOpened *frmOpened;
