#pragma once
// The base of the report filter dialogs: a dialog with only a close box in its title bar,
// centred on the screen, a client area (PanelFiltro) that each dialog fills with its own
// controls, and at the right the column of buttons "Visualizar", "Imprimir", "Configurar",
// "&Fechar" and "Enviar e-mail".
//
// "Configurar" opens the printer set-up; "&Fechar" closes the dialog. "Visualizar",
// "Imprimir" and "Enviar e-mail" run what the dialog binds to them with bind(); a button
// with nothing bound stays disabled, so no button of a dialog ever does nothing.
//
//   class TFormDlgFiltroRelDIRF : public TFormDlgFiltroRelPadrao {
//       TFormDlgFiltroRelDIRF() {
//           setWindowTitle(QStringLiteral("Controle de DIRF "));
//           ... controls in PanelFiltro ...
//           bind(Acao::Visualizar, [this] { visualizar(); });
//       }
//   };

#include <QDialog>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace quintor {

class TFormDlgFiltroRelPadrao : public QDialog {
    Q_OBJECT
public:
    enum class Acao { Visualizar, Imprimir, EnviarEmail };

    explicit TFormDlgFiltroRelPadrao(QWidget *parent = nullptr);
    ~TFormDlgFiltroRelPadrao() override;

    // The button of an action, and whether something is bound to it.
    QPushButton *button(Acao acao) const;
    bool isBound(Acao acao) const;

    QWidget *PanelFiltro = nullptr;  // the client area the dialog fills
    QPushButton *BitBtnVisualizar = nullptr;
    QPushButton *BitBtnImprimir = nullptr;
    QPushButton *BitBtnConfigurar = nullptr;
    QPushButton *BitBtnFechar = nullptr;
    QPushButton *BitBtnEnviarEmail = nullptr;

protected:
    // Binds what the action's button runs (and enables it); an empty function unbinds it.
    void bind(Acao acao, std::function<void()> run);

    void showEvent(QShowEvent *event) override;

private:
    void run(Acao acao);
    void centreOnScreen();

    std::function<void()> m_actions[3];
};

} // namespace quintor
