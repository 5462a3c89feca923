#pragma once

#include "CmLib/core/framework/OrvTypes.h"
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CmTypes.h"
#include "CmLib/ui/common/ComponentOwner.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <functional>
#include <type_traits>

class QEventLoop;
class TCmPageArea;
class TOrvFormStorage;

// The base of every window of the programs (except the splash and the report windows): a
// top-level widget with its own modal loop and ModalResult (a QDialog would turn Enter and
// Escape into actions of its own, which the keyboard rules forbid).
//
// A window is made by TClsForm::Create<T>(owner) in two phases: the constructor sets the
// defaults; then CreateLayout plays the window's stored layout (its controls and components,
// in layout order, through Add) and BindData gives the controls their data sources and fields
// and the window's handlers, both while the window is loading; then the window's and each
// component's Loaded step runs (the data components are bound to the main connection), the
// tab order is taken, DoCreate makes the placement store and runs OnCreate, and
// AfterConstruction hands the window to the theme.
//
// Its keyboard (the one keyboard path of the program sees every key first): Enter and
// Shift+Enter move to the next and previous control, Up and Down between rows of fields,
// Ctrl+Enter opens lists, Ctrl with the keypad's plus and minus turns the pages of the
// active page area; the window's buttons take Enter (default) and Escape (cancel).
class TClsForm : public QWidget, public orv::ui::ComponentOwner
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(QString CaptionPrefix MEMBER CaptionPrefix)
    Q_PROPERTY(QString CaptionSing MEMBER CaptionSing)
    Q_PROPERTY(QString CaptionPlur MEMBER CaptionPlur)
    Q_PROPERTY(bool ComeFromWeb MEMBER ComeFromWeb)
    Q_PROPERTY(QString ccMODULO READ ccMODULO)
    Q_PROPERTY(bool KeyPreview MEMBER KeyPreview)

public:
    // Makes a window of class T: construction, then its layout and the steps after it.
    template <class T, class... Args>
    static T *Create(QWidget *owner, Args &&...args)
    {
        static_assert(std::is_base_of_v<TClsForm, T>, "a window class derives from TClsForm");
        auto *form = new T(owner, std::forward<Args>(args)...);
        try {
            static_cast<TClsForm *>(form)->Construct();
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    }

    explicit TClsForm(QWidget *owner = nullptr);
    ~TClsForm() override;

    // The application's main window, as the main block registered it (OrvMainFormRef).
    QPointer<QWidget> MainForm;
    QString CaptionPrefix;
    QString CaptionSing;
    QString CaptionPlur;
    TOrvGender GenderCad = gnMale;
    // The page area whose pages the keyboard turns.
    QPointer<TCmPageArea> ActivePageArea;
    bool ComeFromWeb = false;
    QString ccMODULO() const { return {}; }
    // Up and Down move between rows of fields (a window turns it off).
    bool ArrowNavigation = false;
    // The window sees every key before its focused control.
    bool KeyPreview = true;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnAtivaEmpresa;
    TNotifyEvent OnAlterCaption;
    std::function<void(QObject *sender, bool &canClose)> OnCloseQuery;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    // The size of the client area, the layouts' ClientWidth and ClientHeight.
    void SetClientSize(int width, int height);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }

    // The modal loop: shows the window, runs until ModalResult is set (or the window is
    // closed: mrCancel), hides it and answers the result.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result);
    bool IsModal() const { return m_modalLoop != nullptr; }

    // The placement store; inactive unless the window sets it active in its create handler.
    TOrvFormStorage *FormStorage() const { return m_formStorage; }

    // The focused control of the window (a control whose editor holds the focus counts).
    QWidget *ActiveControl() const;
    // The window's controls in nested tab order, as taken once the layout was read (controls
    // made later take no part in arrow navigation).
    QList<QWidget *> TabOrderList() const;
    // Moves the focus to the next (previous) control in tab order that can take it, wrapping
    // around; a control that refuses the focus leaves it where it was.
    void SelectNext(QWidget *current, bool forward, bool checkTabStop);

    // The keyboard path's calls. KeyDown sees a key before the focused control does (the key
    // is set to 0 when the window handled it); DialogKey offers a key the focused control does
    // not take to the window's buttons and arrow handling (true: taken).
    virtual void KeyDown(int &key, TShiftState shift);
    virtual bool DialogKey(int key, TShiftState shift);

    // orv::ui::ComponentOwner
    bool Loading() const override { return m_loading; }
    QList<QObject *> Components() const override;
    void InsertComponent(QObject *component) override;
    QObject *FindComponent(const QString &name) const;

    // How Ctrl+Shift+Alt+M opens the SQL monitor (the monitor's library installs it).
    static void SetSQLMonitorOpener(std::function<void()> opener);

protected:
    // Plays the window's stored layout: its controls and components in layout order.
    virtual void CreateLayout() {}
    // The layout's data and events: data sources and fields of the controls, handlers.
    virtual void BindData() {}
    // Binds the window's data components to the main connection.
    virtual void Loaded();
    virtual void DoCreate();
    virtual void AfterConstruction();
    virtual void DoShow();
    virtual void DoHide();
    virtual bool CloseQuery();

    virtual void DoAtivaEmpresa();
    // An arrow key pressed on a button (message 1527); descendants react.
    virtual void DoArrowKey(int key) { (void)key; }
    virtual void SetCaptions(const QString &singular, const QString &plural, TOrvGender gender);
    // Moves the window, frame and all, so that it stands centred on the point.
    void CentreAt(const QPoint &centre);

    // A control of the layout, named and placed, on a parent of the window.
    template <class T>
    T *Add(QWidget *parent, const QString &name, const QRect &geometry = {})
    {
        auto *control = new T(parent);
        control->setObjectName(name);
        if (geometry.isValid())
            control->setGeometry(geometry);
        InsertComponent(control);
        return control;
    }
    // A component of the layout that is no control (a dataset, a data source).
    template <class T>
    T *AddComponent(const QString &name)
    {
        auto *component = new T(this);
        component->setObjectName(name);
        InsertComponent(component);
        return component;
    }

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Construct();
    bool enterKey(QWidget *active, TShiftState shift);
    bool pageAreaEnter(QWidget *active, bool backwards);
    bool arrowKey(QWidget *active, int key);
    void alterCaption();
    void placeOnScreen();
    void applyBorderStyle();

    int m_tag = 0;
    TColor m_color = clBtnFace;
    TFormBorderStyle m_borderStyle = bsSingle;
    TBorderIcons m_borderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition m_position = poScreenCenter;
    bool m_loading = false;
    bool m_shownOnce = false;
    TModalResult m_modalResult = mrNone;
    QEventLoop *m_modalLoop = nullptr;
    TOrvFormStorage *m_formStorage = nullptr;
    QList<QPointer<QObject>> m_components;
    QList<QPointer<QWidget>> m_tabOrderList;
};
