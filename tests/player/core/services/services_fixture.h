#pragma once
// The services over a state and a lesson of the test's own: marks are collected
// in `marcas`, lesson stops counted in `paradas`; the video lookup and the
// reward row images are the test's to set.
#include <QDir>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "player/core/services/player_services.h"
#include "player/core/state.h"
#include "player/forms/forms_setup.h"

namespace tavelo::player::test {

class TestServiceHost : public ServiceHost {
 public:
  std::unique_ptr<CoreState> nucleo = std::make_unique<CoreState>();
  lesson::Aula licao;
  QList<QPair<int, QString>> marcas;
  int paradas = 0;
  std::function<QString(const QString&)> videos;
  std::function<QLabel*(int, int)> imagens;

  lesson::Aula& aula() override { return licao; }
  qint16 N_Pecas() const override { return nucleo->N_Pecas; }
  void setN_Pecas(qint16 n) override { nucleo->N_Pecas = n; }
  QString Opcoes_Modo() const override { return nucleo->Opcoes_Modo; }
  QString Dir_Fig() const override { return nucleo->Dir_Fig; }
  QString Dir_Som() const override { return nucleo->Dir_Som; }
  void setDir_Som(const QString& pasta) override { nucleo->Dir_Som = pasta; }
  QString Dir_Exe() const override { return nucleo->Dir_Exe; }
  QString Path_Figs() const override { return nucleo->Cfg.Path_Figs; }
  bool Placa_Som() const override { return nucleo->Placa_Som; }
  bool Tocando() const override { return nucleo->Tocando; }
  void setTocando(bool t) override { nucleo->Tocando = t; }
  void setOcupado(bool o) override { nucleo->Ocupado = o; }
  void setTem_Video(bool v) override { nucleo->Tem_Video = v; }
  bool Marcando() const override { return nucleo->Marcando; }
  QString Tipo_Atividade() const override { return nucleo->Tipo_Atividade; }
  QWidget* Hwnd_Atividade() const override { return nucleo->Hwnd_Atividade; }
  int Jogador() const override { return nucleo->Jogador; }
  QString Lista_Reco(int jogador) const override {
    return jogador == 2 ? nucleo->Cfg.Lista_Reco2 : nucleo->Cfg.Lista_Reco;
  }
  QString Lista_Puni() const override { return nucleo->Cfg.Lista_Puni; }
  bool Anima_Reco() const override { return nucleo->Cfg.Anima_Reco != 0; }
  QLabel* Imagem_Recompensa(int jogador, int k) override { return imagens ? imagens(jogador, k) : nullptr; }
  void Grava_Marca(int codigo, const QString& texto) override { marcas.append({codigo, texto}); }
  void Interrompe_Aula() override { ++paradas; }
  QString Nome_Video(const QString& nome) override { return videos ? videos(nome) : QString(); }
};

// An environment and the services over it.
struct TestServices {
  // The services draw through the forms.
  TestServices() { usePlayerForms(); }
  TestServiceHost ambiente;
  std::unique_ptr<CoreState>& nucleo = ambiente.nucleo;
  QList<QPair<int, QString>>& marcas = ambiente.marcas;
  int& paradas = ambiente.paradas;
  PlayerServices servicos{ambiente};
};

// Writes plain BMP figures of the given sizes into the folder (made when missing);
// false when one cannot be written.
inline bool writeFigures(const QString& pasta, std::initializer_list<std::pair<const char*, QSize>> figuras) {
  QDir().mkpath(pasta);
  for (const auto& [nome, tamanho] : figuras) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::blue);
    if (!img.save(pasta + "/" + nome + ".bmp", "BMP")) return false;
  }
  return true;
}

}  // namespace tavelo::player::test

#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
