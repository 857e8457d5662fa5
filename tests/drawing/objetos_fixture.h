#pragma once
// An object store over a drawing with the button palette, answering lookups
// from small tables and measuring a caption as 5 units a character per 10
// points, 15 units high per 10 points.
#include <QHash>

#include <gtest/gtest.h>

#include "drawing/core/model/objetos.h"
#include "drawing/core/model/servicos.h"
#include "support/recording_msgbox.h"

namespace tavelo::test {

class ServicosTabela : public drawing::ServicosDesenho {
 public:
  QHash<qint32, qint32> cores;
  QHash<QString, qint32> figuras;
  QHash<QString, qint32> sons;
  QHash<QString, QString> arquivos;

  qint32 codigoCor(qint32 rgb) override { return cores.value(rgb); }
  qint32 codigoFigura(const QString& nome) override { return figuras.value(nome); }
  qint32 codigoSom(const QString& nome) override { return sons.value(nome); }
  QString arquivoFigura(const QString& nome) override { return arquivos.value(nome); }
  QString arquivoFundo(const QString& nome) override { return arquivos.value(nome); }
};

class ObjetosTeste : public ::testing::Test {
 protected:
  ObjetosTeste() : objetos(desenho, servicos) {
    desenho.paletaPadrao();
    objetos.medeTexto = [](const QString& legenda, double pontos) {
      return QSizeF(legenda.size() * pontos / 2, pontos * 1.5);
    };
  }

  // Adds n rectangles 100 units apart.
  void retangulos(int n) {
    for (int i = 0; i < n; ++i)
      objetos.Inclui(drawing::tipo::Retangulo, 10 * i, 10 * i, 10 * i + 100, 10 * i + 100, 255);
  }

  drawing::Desenho desenho;
  ServicosTabela servicos;
  drawing::ObjetosDesenho objetos;
  RecordingMessageBoxes caixas;
};

}  // namespace tavelo::test
