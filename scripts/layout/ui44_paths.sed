# Widget code of the shared libraries gathered in common/ui: old include path -> new.
s#"common/db/login\.h"#"common/ui/login.h"#g
s#"common/lesson/f_editor\.h"#"common/ui/f_editor.h"#g
s#"common/html/f_html\.h"#"common/ui/f_html.h"#g
s#"common/html/page_viewer\.h"#"common/ui/page_viewer.h"#g
s#"common/print/printer_qt\.h"#"common/ui/printer_qt.h"#g
s#"common/report/caixa_data\.h"#"common/ui/caixa_data.h"#g
s#"common/report/grafico\.h"#"common/ui/grafico.h"#g
s#"common/report/grade_planilha\.h"#"common/ui/grade_planilha.h"#g
s#"common/util/stay_on_top\.h"#"common/ui/stay_on_top.h"#g
s#"common/util/open_windows\.h"#"common/ui/open_windows.h"#g
s#"common/util/aplicacao\.h"#"common/ui/aplicacao.h"#g
