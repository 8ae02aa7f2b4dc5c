#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// Lists the files the program expects beside itself but could not find.
class TForm_ShowChecked_Files : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_ShowChecked_Files(QWidget *parent = nullptr);

    void setFiles(const QStringList &paths);
    QString listedText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_list;
    QPushButton *m_ok;
};
