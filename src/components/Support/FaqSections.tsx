// The FAQ area: sections with a fold mark, questions folding their answers.
// Questions and answers are text nodes, never markup.
import { ChevronDown, ChevronRight } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { SupportSection } from "../../services/supportService";
import type { SupportItem } from "../../domain/support/supportSearch";

export interface FaqSectionsProps {
  sections: SupportSection[];
  query: string;
  expanded: ReadonlySet<string>;
  openAnswers: ReadonlySet<string>;
  selected: SupportItem | null;
  onSelect: (item: SupportItem) => void;
  onToggleSection: (id: string) => void;
  onToggleAnswer: (id: string) => void;
}

const isSelected = (selected: SupportItem | null, kind: SupportItem["kind"], id: string) =>
  selected?.kind === kind && selected.id === id;

export function FaqSections(props: FaqSectionsProps) {
  const { t } = useLanguage();
  const { sections, query, expanded, openAnswers, selected } = props;
  if (sections.length === 0 && query.trim() !== "") {
    return (
      <div className="support-faq__empty">
        <p>
          {t("support.noFaqsFound")} &quot;{query}&quot;
        </p>
        <p>{t("support.noFaqsFoundHint")}</p>
      </div>
    );
  }
  return (
    <div className="support-faq__sections">
      {sections.map((section) => {
        const open = expanded.has(section.sectionId);
        return (
          <div key={section.sectionId} className="support-faq__section">
            <button
              type="button"
              aria-expanded={open}
              data-support-item={`section:${section.sectionId}`}
              className={isSelected(selected, "section", section.sectionId) ? "is-selected" : ""}
              onClick={() => {
                props.onSelect({ kind: "section", id: section.sectionId });
                props.onToggleSection(section.sectionId);
              }}
            >
              {open ? <ChevronDown size={16} /> : <ChevronRight size={16} />}
              {section.sectionTitle}
            </button>
            {open && section.questions.length === 0 && <p>{t("support.emptySection")}</p>}
            {open &&
              section.questions.map((q) => (
                <div key={q.id} className="support-faq__question">
                  <button
                    type="button"
                    aria-expanded={openAnswers.has(q.id)}
                    data-support-item={`question:${q.id}`}
                    className={isSelected(selected, "question", q.id) ? "is-selected" : ""}
                    onClick={() => {
                      props.onSelect({ kind: "question", id: q.id });
                      props.onToggleAnswer(q.id);
                    }}
                  >
                    {q.question}
                  </button>
                  {openAnswers.has(q.id) && <p className="support-faq__answer">{q.answer}</p>}
                </div>
              ))}
          </div>
        );
      })}
    </div>
  );
}
