// The support screen's FAQ: the built-in set at once with every section
// expanded, replaced once in the background by the downloaded set when that
// holds more questions than the built-in one. Failures keep the built-in set.
import { useCallback, useEffect, useState } from "react";
import { countQuestions, supportService, type SupportSection } from "../../services/supportService";

const toggled = (set: ReadonlySet<string>, id: string) => {
  const next = new Set(set);
  if (!next.delete(id)) next.add(id);
  return next;
};

export function useSupportFaq() {
  const [sections, setSections] = useState<SupportSection[]>(() =>
    supportService.getFallbackSections(),
  );
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(
    () => new Set(sections.map((s) => s.sectionId)),
  );
  const [openAnswers, setOpenAnswers] = useState<ReadonlySet<string>>(() => new Set());

  useEffect(() => {
    let live = true;
    const builtIn = countQuestions(supportService.getFallbackSections());
    supportService
      .getSupportSections()
      .then((downloaded) => {
        if (!live || countQuestions(downloaded) <= builtIn) return;
        setSections(downloaded);
        setExpanded(new Set(downloaded.map((s) => s.sectionId)));
      })
      .catch(() => {});
    return () => {
      live = false;
    };
  }, []);

  const toggleSection = useCallback((id: string) => setExpanded((set) => toggled(set, id)), []);
  const toggleAnswer = useCallback((id: string) => setOpenAnswers((set) => toggled(set, id)), []);

  return { sections, expanded, openAnswers, toggleSection, toggleAnswer };
}
