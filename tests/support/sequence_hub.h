#pragma once
// Message sequences for the random tests of the lesson programs' dispatchers.
//
// A sequence is read from bytes (a libFuzzer input, or random bytes from a
// seed): which code arrives with which text, what the pupil does, and what the
// hub does with each message the program sends. The hub lives in the test
// process under the script manager's caption; the program sends to it through
// the real transport, and the hub answers now (from inside its dispatcher, so
// that the answer nests into the program's send as the real hubs' do), later
// (at a step the bytes pick) or never.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "support/fake_hub.h"

namespace tavelo::test {

// The bytes of a sequence, read one at a time; zero past the end.
class Plano {
 public:
  Plano(const std::uint8_t* dados, std::size_t tamanho) : dados_(dados), tamanho_(tamanho) {}
  bool acabou() const { return i_ >= tamanho_; }
  int byte() { return i_ < tamanho_ ? dados_[i_++] : 0; }
  // A number in [0, n).
  int ate(int n) { return n <= 0 ? 0 : byte() % n; }
  // Up to n raw bytes of the plan.
  QByteArray bytes(int n);

 private:
  const std::uint8_t* dados_;
  std::size_t tamanho_;
  std::size_t i_ = 0;
};

// A code for a message: any code of the range 2059-2129 (the lesson, end and
// ready codes more often) or one outside it.
quint32 codigoDoPlano(Plano& plano);

// A text: a seed as it is, a seed changed a few times, a seed cut short, raw
// bytes of the plan as Windows-1252, or nothing.
QString textoDoPlano(Plano& plano, const QStringList& sementes);

// What a text sent with 2119 must do: read back into the same lesson. Empty
// when it does; otherwise what went wrong.
QString problemaDeReleitura(const QString& textoAula);

class HubSequencia {
 public:
  // How the hub reaches the program's dispatcher (as its window would).
  using Entrega = std::function<bool(qint32 deHub, quint32 codigo, const QString& texto)>;

  // Publishes and hooks a window under the manager's caption. Construct it
  // before the program: the program's own Hook is then ignored, and its sends
  // reach this hub. The hub answers next and previous with a lesson text of
  // `aulas`, and the ready message with a games row.
  HubSequencia(Entrega entrega, QStringList aulas);
  ~HubSequencia();
  HubSequencia(const HubSequencia&) = delete;
  HubSequencia& operator=(const HubSequencia&) = delete;

  // The plan decides each answer: now, later or never.
  void usaPlano(Plano* plano) { plano_ = plano; }
  // Hooks the hub again when the program withdrew the hooked window (an end
  // or an edit message unhooks it).
  void garanteGancho();
  // Delivers the oldest answer kept for later; false when there was none.
  bool entregaAtrasada();
  // Drops the answers kept for later.
  void esqueceAtrasadas() { atrasadas_.clear(); }

  // Delivers a message of the hub to the program now.
  bool envia(quint32 codigo, const QString& texto);

  const QList<HubMessage>& recebidas() const { return recebidas_; }
  int conta(quint32 codigo) const;
  // How many ends (2071) the hub delivered to the program.
  int encerramentos() const { return encerramentos_; }
  // What went wrong in what the program sent (a lesson saved with 2119 that
  // does not read back).
  const QStringList& problemas() const { return problemas_; }
  qint32 handle() const { return handle_; }

 private:
  void publica();
  bool trata(qint32 wParam, quint32 codigo, const QString& texto);
  void responde(quint32 codigo, const QString& texto);

  Entrega entrega_;
  QStringList aulas_;
  Plano* plano_ = nullptr;
  std::unique_ptr<QWidget> janela_;
  qint32 handle_ = 0;
  int profundidade_ = 0;
  int encerramentos_ = 0;
  QList<HubMessage> recebidas_;
  QList<HubMessage> atrasadas_;
  QStringList problemas_;
};

// Runs `verifica` on random inputs from a fixed seed (TAVELO_SEMENTE gives
// another): `rodadas` of them, or, with the setting TAVELO_RANDOM_SECONDS, for
// that many seconds (the long runs by hand). Each input is at most `maior`
// bytes. Returns the first problem with the seed and the input that shows it
// (base64), or empty.
QString corridaAleatoria(const std::function<QString(const QByteArray&)>& verifica, int rodadas,
                         quint32 semente, int maior = 600);

// Ends the process with SIGALRM when one sequence runs longer than this:
// a hang fails the test instead of holding it until the test's time limit.
void limitaSequencia(int segundos);

}  // namespace tavelo::test
