#pragma once
// The drawing editor's windows for tests of its core, recorded.
#include <QList>
#include <QStringList>

#include <functional>
#include <utility>

#include "common/transport/cod_mensagem.h"
#include "drawing/core/drawing_core.h"

namespace tavelo::test {

// The editor's windows, recorded: input boxes answer at once from a queue,
// the file dialog stays open until the test finishes it, the hub takes every code.
class TelaRegistro : public drawing::TelaEditor {
 public:
  explicit TelaRegistro(drawing::DrawingCore& p) : p_(p) {}
  qint32 janela() override { return 0; }
  void IniciaAula() override {
    p_.objetos().Apaga();
    p_.objetos().Carrega_Vetor(p_.estado().ModoTexto);
    p_.paletas().preparaListas();
    p_.marcas().Registra_Evento(0);
  }
  void esconde() override {}
  // As the main form: the dialogs end, the window closes, the program ends.
  void fecha() override {
    terminaDialogos();
    fechada = true;
    p_.Form_QueryUnload();
    p_.encerra();
  }
  void Atualiza_Progresso(const QString&) override {}
  void Avanca_Progresso(int) override {}
  void fechaProgresso() override {}
  void botaoJogos(const QString&, const QString&, bool) override {}
  void limpaAreaTransferencia() override {}
  QString areaTransferencia() override { return QString(); }
  void perguntaTexto(const QString& pergunta, const QString&,
                     std::function<void(const QString&)> resposta) override {
    perguntas << pergunta;
    resposta(nomes.isEmpty() ? QString() : nomes.takeFirst());
  }
  void abreDialogoArquivo(bool salvar, std::function<void(bool)> fim) override {
    perguntas << (salvar ? QStringLiteral("Salvar:") : QStringLiteral("Abrir:"));
    fimArquivo = std::move(fim);
  }
  void abreDialogoAluno() override {}
  bool dialogoAberto() override { return bool(fimArquivo); }
  void terminaDialogos() override {
    if (auto fim = std::exchange(fimArquivo, {})) fim(false);
  }
  void estadoSom(bool) override {}
  void avisaHubPronto() override { enviados << MSG_DADOS_JOGO; }
  bool enviaHub(quint32 codigo) override {
    enviados << codigo;
    return true;
  }
  bool abreJogo(const QString&, const QString&) override { return false; }

  QStringList perguntas;  // input boxes and dialogs, in order
  QStringList nomes;      // what the pupil types into the input boxes
  QList<quint32> enviados;
  std::function<void(bool)> fimArquivo;
  bool fechada = false;

 private:
  drawing::DrawingCore& p_;
};

}  // namespace tavelo::test
