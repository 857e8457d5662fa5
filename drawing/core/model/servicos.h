#pragma once
// What the drawing's object store asks of its surroundings: code lookups in
// the databases and the picture files of figure names. The editor answers
// from its databases and configuration; tests answer from a table.
#include <QString>

#include <functional>

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::drawing {

class BancosDesenho;

class ServicosDesenho {
 public:
  virtual ~ServicosDesenho() = default;
  // The first palette row of that colour value; 0 when none.
  virtual qint32 codigoCor(qint32 /*rgb*/) { return 0; }
  // The figure or sound code of a file name; 0 when none.
  virtual qint32 codigoFigura(const QString& /*nome*/) { return 0; }
  virtual qint32 codigoSom(const QString& /*nome*/) { return 0; }
  // The picture file of a figure name in the figure folder; empty when none.
  virtual QString arquivoFigura(const QString& /*nome*/) { return QString(); }
  // The picture file of a background figure (the media lookup, or a full path
  // that exists); empty when none.
  virtual QString arquivoFundo(const QString& /*nome*/) { return QString(); }
};

// The editor's answers: its databases and its configuration's media lookups.
class ServicosEditor : public ServicosDesenho {
 public:
  ServicosEditor(BancosDesenho& bancos, const Tavelo_Ruvo& configuracao)
      : bancos_(bancos), cfg_(configuracao) {}
  // The figure folder (the media folder's "\fig\").
  QString pastaFig;

  qint32 codigoCor(qint32 rgb) override;
  qint32 codigoFigura(const QString& nome) override;
  qint32 codigoSom(const QString& nome) override;
  QString arquivoFigura(const QString& nome) override;
  QString arquivoFundo(const QString& nome) override;

 private:
  BancosDesenho& bancos_;
  const Tavelo_Ruvo& cfg_;
};

}  // namespace tavelo::drawing
