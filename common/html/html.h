#pragma once
// Html: builds an HTML page as one text, one tag at a time, for the suite's
// printed pages (lesson print, reports, books, story boards). Callers write
// html() to a file and show or print it.
//
// Every member but setHtml and InicializaHtml appends to the text; "CR LF"
// ends most pieces as the table of each member says. Texts that come from
// outside (Txt, the title, an image name) are HTML-escaped, so a name holding
// "<" or "&" shows as written; tags are only ever written by the members.
#include <QString>

namespace tavelo {

class Html {
 public:
  Html() = default;

  // The accumulated page (the property Html).
  const QString& html() const { return html_; }
  void setHtml(const QString& texto) { html_ = texto; }

  // "<BR>" CR LF, Num times.
  void Pula_Linha(int Num = 1);
  // Clears the page, then "<HTML> ", "<TITLE>" title "</TITLE>", "<BODY bgcolor=" colour ">", each with CR
  // LF.
  void InicializaHtml(const QString& Titulo = QString(), const QString& bgcolor = QString());
  // "</BODY></HTML>" without a line end.
  void FinalizaHtml();
  void Negrito();
  void xNegrito();
  // "<HR>"
  void Desenha_Linha();
  // "<TABLE BORDER=" n [" ALIGN=CENTER"] [" WIDTH=" w] ">"
  void Borda(bool Centraliza = false, int Valor_Borda = 0, const QString& Width = QString());
  void BordaLinha();
  // "<TD ALIGN=" CENTER (0) / RIGHT (1) / LEFT (2) [" WIDTH=" w] [" COLSPAN=" s] ">";
  // an index outside 0..2 writes no word.
  void BordaColuna(int Alinhamento = 0, const QString& Width = QString(), const QString& ColSpan = QString());
  void xBorda();
  void xBordaLinha();
  void xBordaColuna();
  // "<DIV ALIGN=" CENTER (0) / LEFT (1) / RIGHT (2) ">"; another value writes only the line end.
  void Alinhamento(int modo = 0);
  // "</DIV>" without a line end.
  void xAlinhamento();
  // The text escaped, every CR LF turned into "<BR>", then CR LF; with
  // Pula_Linha_Texto one more "<BR>" CR LF.
  void Txt(const QString& T, bool Pula_Linha_Texto = false);
  // "<img SRC="name"" [" Width="w" "] [" Height="h" "] "> " CR LF; sizes only above 0.
  void Img(const QString& Nome_Imagem, float Height = 0, float Width = 0);
  void Font(const QString& valor);
  void xFont();
  // "<HR SIZE=" n ">" without a line end.
  void Traça_Linha(int n);
  void Italico();
  void xItalico();
  void listaDefinicao();
  void xlistaDefinicao();
  void termoDL();
  void defineDL();
  // The maker's logo block: a centred borderless table of one row, the logo
  // in the first cell, the two texts in bold italic in the second, then a rule.
  void LogoTipo(const QString& Fig_Logo, const QString& vEmpresa = QString(),
                const QString& vEnd_Eletronico = QString());

 private:
  void linha(const QString& pedaco);
  QString html_;
};

// Escapes "&", "<", ">" and '"' for HTML text and attribute values.
QString escapeHtml(const QString& texto);

}  // namespace tavelo
