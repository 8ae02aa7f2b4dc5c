/*
 * Checks the include rules of the source tree by reading every .h and .cpp below a root and
 * comparing its #include lines with two tables. house() says which folders a folder may include
 * from, and forbiddenModules() says which Qt modules it may not use. sourcesBelow gives sorted
 * relative paths, folderOf maps each path to its folder, and includesOf yields numbered
 * directives. upwardIncludes and drawingIncludes turn each breach into a line formatted by where.
 * Each check runs on the real sources, which must give no faults, and on a fixture tree, which
 * must give exactly its known faults, so the checks are shown both to pass and to catch.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The house of CODING_GUIDELINES.md: the folders below src/ and what each may include besides
// itself. A folder that is not listed has no place in the house yet.
const QHash<QString, QSet<QString>> &house()
{
    // The six core folders; commands may include all of them, and every floor above commands
    // starts from this set.
    static const QSet<QString> core{QStringLiteral("editor"),  QStringLiteral("link"),
                                    QStringLiteral("datalog"), QStringLiteral("files"),
                                    QStringLiteral("model"),   QStringLiteral("base")};
    // Built once, on the first call. Each floor copies the entry assigned just before it and adds
    // that folder, so the sets grow from floor to floor. The assignments must stay in this order,
    // because operator[] on a floor not yet assigned yields an empty set. Example: datalog =
    // {model, base} + {files} = {model, base, files}.
    static const QHash<QString, QSet<QString>> floors = [] {
        QHash<QString, QSet<QString>> h;
        h[QStringLiteral("base")] = {};
        h[QStringLiteral("model")] = {QStringLiteral("base")};
        h[QStringLiteral("files")] = {QStringLiteral("model"), QStringLiteral("base")};
        h[QStringLiteral("datalog")] = h[QStringLiteral("files")] + QSet{QStringLiteral("files")};
        h[QStringLiteral("link")] = h[QStringLiteral("datalog")] + QSet{QStringLiteral("datalog")};
        h[QStringLiteral("editor")] = h[QStringLiteral("link")] + QSet{QStringLiteral("link")};
        h[QStringLiteral("commands")] = core;
        h[QStringLiteral("gui/print")] = core + QSet{QStringLiteral("commands")};
        // gui may include gui/print, commands and the core, but not cli or app.
        h[QStringLiteral("gui")] =
            h[QStringLiteral("gui/print")] + QSet{QStringLiteral("gui/print")};
        // cli gets gui's set, which does not contain gui itself, so cli may reach gui/print but
        // not the window folders; the fixture's cli/usesthewindow.cpp including
        // gui/mainwindow/tmain.h is therefore a fault.
        h[QStringLiteral("cli")] = h[QStringLiteral("gui")];
        // app, the top floor, may include every other folder, gui and cli among them.
        h[QStringLiteral("app")] =
            h[QStringLiteral("gui")] + QSet{QStringLiteral("gui"), QStringLiteral("cli")};
        return h;
    }();
    return floors;
}

// The Qt modules a folder may not include from: zq_core and zqpyrant draw nothing, the setup
// sheet draws without widgets.
QStringList forbiddenModules(const QString &folder)
{
    static const QStringList widgets{QStringLiteral("QtWidgets"), QStringLiteral("QtPrintSupport"),
                                     QStringLiteral("QtOpenGLWidgets"),
                                     QStringLiteral("QtSvgWidgets")};
    // gui and app may draw with anything, so they get an empty list and drawingIncludes skips
    // them.
    if (folder == QLatin1String("gui") || folder == QLatin1String("app"))
        return {};
    if (folder == QLatin1String("gui/print"))
        return widgets;
    // Every other folder is denied the drawing modules as well as the widget ones, including
    // folders the house does not know and files directly under src/ (empty folder).
    return widgets + QStringList{QStringLiteral("QtGui"), QStringLiteral("QtOpenGL"),
                                 QStringLiteral("QtSvg")};
}

// The folder of the house a path below src/ belongs to ("gui/print" or its first folder).
QString folderOf(const QString &relativePath)
{
    // Example: "gui/print/sheet.cpp" gives gui/print, "link/upward.h" gives link, and "version.h"
    // has one part and gives an empty string.
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return QString();
    // A third part is required, so a two-part path such as "gui/print" is a file in gui and gives
    // gui.
    if (parts.at(0) == QLatin1String("gui") && parts.size() > 2 &&
        parts.at(1) == QLatin1String("print"))
        return QStringLiteral("gui/print");
    return parts.at(0);
}

// One #include directive: its 1-based line in the file, the name between the delimiters, and
// whether the delimiters were quotes rather than angle brackets.
struct Include
{
    int line = 0;
    QString name;
    bool quoted = false;
};

// A file that cannot be opened yields no includes and so no faults.
QList<Include> includesOf(const QString &path)
{
    // Capture 1 is the opening delimiter and capture 2 the name; whitespace is allowed before and
    // after the hash.
    static const QRegularExpression directive(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    QList<Include> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    int line = 0;
    while (!file.atEnd()) {
        // Counted before matching, so the first line is 1, as the expected fault lines assume.
        ++line;
        const QRegularExpressionMatch m = directive.match(QString::fromUtf8(file.readLine()));
        if (m.hasMatch())
            found.append({line, m.captured(2), m.captured(1) == QLatin1String("\"")});
    }
    return found;
}

// Paths use '/' and are relative to root. Sorting makes the fault order independent of directory
// iteration, which the tests' exact list comparison needs.
QStringList sourcesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Rebuilds the directive with its own delimiters, e.g. "src/link/upward.h:6 includes <QWidget>".
QString where(const QString &file, const Include &include)
{
    const QChar open = include.quoted ? QLatin1Char('"') : QLatin1Char('<');
    const QChar close = include.quoted ? QLatin1Char('"') : QLatin1Char('>');
    return QStringLiteral("src/%1:%2 includes %3%4%5")
        .arg(file)
        .arg(include.line)
        .arg(open)
        .arg(include.name)
        .arg(close);
}

// Every include of a project header that runs up or sideways in the house, and every source in
// a folder the house does not know.
QStringList upwardIncludes(const QString &root)
{
    QStringList faults;
    for (const QString &file : sourcesBelow(root)) {
        const QString folder = folderOf(file);
        if (folder.isEmpty())
            continue; // generated headers beside the folders (version.h.in)
        // A source in an unknown folder is reported once, and its includes are not checked.
        if (!house().contains(folder)) {
            faults.append(
                QStringLiteral("src/%1 lies in a folder the house has no floor for").arg(file));
            continue;
        }
        for (const Include &include : includesOf(root + QLatin1Char('/') + file)) {
            // Only quoted includes count as project headers; angle-bracket ones are left to
            // drawingIncludes.
            if (!include.quoted)
                continue;
            // A header beside the file, or one the build generates (version.h).
            const QString target = folderOf(include.name);
            if (target.isEmpty() || !house().contains(target))
                continue;
            // An include from the same folder is always allowed; any other target must be in the
            // folder's floor. Example: gui/print/sheet.cpp including gui/widgets/tled.h gives
            // target gui, which gui/print's set lacks.
            if (target != folder && !house().value(folder).contains(target))
                faults.append(where(file, include));
        }
    }
    return faults;
}

// The Qt module that holds a header named in angle brackets, or nothing for other headers.
QString qtModuleOf(const QString &header, const QStringList &modules)
{
    // The Qt header directory. A bare class header such as QWidget is recognised by finding it in
    // a module's folder there.
    const QString headers = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    const qsizetype slash = header.indexOf(QLatin1Char('/'));
    // A path such as "QtWidgets/QLabel" is judged by its first component only; a leading slash
    // (index 0) falls through to the checks below.
    if (slash > 0)
        return modules.contains(header.left(slash)) ? header.left(slash) : QString();
    if (modules.contains(header))
        return header; // a module's umbrella header
    // The first module in list order whose header folder holds the file wins.
    for (const QString &module : modules)
        if (QFileInfo::exists(headers + QLatin1Char('/') + module + QLatin1Char('/') + header))
            return module;
    return QString();
}

QStringList drawingIncludes(const QString &root)
{
    QStringList faults;
    for (const QString &file : sourcesBelow(root)) {
        const QStringList forbidden = forbiddenModules(folderOf(file));
        // gui and app have no forbidden modules.
        if (forbidden.isEmpty())
            continue;
        // Quoted includes are project headers and are not looked up; only angle-bracket ones are
        // checked.
        for (const Include &include : includesOf(root + QLatin1Char('/') + file))
            if (!include.quoted && !qtModuleOf(include.name, forbidden).isEmpty())
                faults.append(where(file, include));
    }
    return faults;
}

// Joins the faults into one message, so a failing comparison prints every fault.
QString joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The include rules of the house, checked on every source below src/.
class TestLayers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void noFolderIncludesAHigherOne_data();
    void noFolderIncludesAHigherOne();
    void widgetHeadersOnlyInTheWindow_data();
    void widgetHeadersOnlyInTheWindow();
    void coreLinksNoDrawing();
};

void TestLayers::initTestCase()
{
    // qtModuleOf finds bare class headers on disk. Without the headers only path and umbrella
    // forms would be caught, so the run stops here.
    QVERIFY2(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::HeadersPath) +
                               QStringLiteral("/QtWidgets/QWidget")),
             "the Qt headers are needed to tell a widget header");
    // Guards against a wrong source root: an empty or tiny tree would give no faults and pass.
    QVERIFY(sourcesBelow(QStringLiteral(ZQ_SOURCE_DIR)).size() > 100);
}

void TestLayers::noFolderIncludesAHigherOne_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("expected");
    // The real sources must have no faults at all.
    QTest::newRow("the sources") << QStringLiteral(ZQ_SOURCE_DIR) << QStringList();
    // A small tree with known faults: the check does find them.
    QTest::newRow("faulty tree")
        << QStringLiteral(ZQ_FIXTURES "/layers/src")
        << QStringList{
               QStringLiteral("src/cli/usesthewindow.cpp:3 includes \"gui/mainwindow/tmain.h\""),
               QStringLiteral("src/gui/print/sheet.cpp:4 includes \"gui/widgets/tled.h\""),
               QStringLiteral("src/history/records.cpp lies in a folder the house has no floor "
                              "for"),
               QStringLiteral("src/link/upward.h:3 includes \"commands/controllercommands.h\""),
               QStringLiteral("src/link/upward.h:4 includes \"editor/bindingtable.h\""),
               QStringLiteral("src/model/value.cpp:3 includes \"files/memini.h\"")};
}

void TestLayers::noFolderIncludesAHigherOne()
{
    QFETCH(QString, root);
    QFETCH(QStringList, expected);
    const QStringList faults = upwardIncludes(root);
    // Exact equality, so one fault too many or too few fails, and the order from sorted files and
    // line numbers must match.
    QVERIFY2(faults == expected, qPrintable(joined(faults)));
}

void TestLayers::widgetHeadersOnlyInTheWindow_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the sources") << QStringLiteral(ZQ_SOURCE_DIR) << QStringList();
    QTest::newRow("faulty tree") << QStringLiteral(ZQ_FIXTURES "/layers/src")
                                 << QStringList{
                                        QStringLiteral("src/cli/usesthewindow.cpp:5 includes "
                                                       "<QPainter>"),
                                        QStringLiteral("src/gui/print/sheet.cpp:6 includes "
                                                       "<QtWidgets/QLabel>"),
                                        QStringLiteral("src/link/upward.h:6 includes <QWidget>"),
                                        QStringLiteral("src/model/value.cpp:5 includes <QtGui>")};
}

void TestLayers::widgetHeadersOnlyInTheWindow()
{
    QFETCH(QString, root);
    QFETCH(QStringList, expected);
    const QStringList faults = drawingIncludes(root);
    QVERIFY2(faults == expected, qPrintable(joined(faults)));
}

// The linker keeps widgets out of zq_core only while zq_core links none.
void TestLayers::coreLinksNoDrawing()
{
    // ZQ_CORE_LINKS is a '|'-separated list of what zq_core links; finding Qt6::Core shows that
    // the list is filled.
    const QStringList links = QStringLiteral(ZQ_CORE_LINKS).split(QLatin1Char('|'));
    QVERIFY2(links.contains(QStringLiteral("Qt6::Core")), ZQ_CORE_LINKS);
    // A substring test, so variants are caught too: "Qt6::Svg" also matches Qt6::SvgWidgets, and
    // "Qt6::Gui" also matches Qt6::GuiPrivate.
    for (const QString &link : links)
        for (const char *module : {"Gui", "Widgets", "PrintSupport", "OpenGL", "Svg"})
            QVERIFY2(!link.contains(QStringLiteral("Qt6::") + QLatin1String(module)),
                     qPrintable(QStringLiteral("zq_core links ") + link));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
