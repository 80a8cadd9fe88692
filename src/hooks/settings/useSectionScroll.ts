// Scrolling the settings page to one of its sections. A section asked for by
// the route may not exist yet (its data still loading), so the page looks for
// it at once and then every 150 ms, at most 50 looks in all (about 7.5 s).
import { useEffect, useRef } from "react";

export const SECTION_RETRY_MS = 150;
export const SECTION_MAX_TRIES = 50;
const SCROLL_CONTAINER = ".dashboard-content";

export const sectionElementId = (section: string) => `settings-section-${section}`;

/**
 * Brings the section's top to the top of the dashboard's scroll container;
 * without that container the section itself is scrolled into view. Answers
 * false when the section is not on the page.
 */
export function scrollToSection(section: string): boolean {
  const element = document.getElementById(sectionElementId(section));
  if (!element) return false;
  const container = document.querySelector<HTMLElement>(SCROLL_CONTAINER);
  if (container) {
    const offset = element.getBoundingClientRect().top - container.getBoundingClientRect().top;
    container.scrollTo({ top: container.scrollTop + offset, behavior: "smooth" });
  } else {
    element.scrollIntoView({ behavior: "smooth", block: "start" });
  }
  return true;
}

/**
 * Scrolls to `requested` once it exists and then reports it through
 * `onFound`; nothing is asked when `requested` is null. The looks stop with
 * the first success, after the last try, or when the page goes.
 */
export function useSectionScroll(requested: string | null, onFound: (section: string) => void) {
  const latest = useRef(onFound);
  useEffect(() => {
    latest.current = onFound;
  });

  useEffect(() => {
    if (requested === null) return;
    let tries = 0;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const look = () => {
      tries++;
      if (scrollToSection(requested)) {
        latest.current(requested);
        return;
      }
      if (tries < SECTION_MAX_TRIES) timer = setTimeout(look, SECTION_RETRY_MS);
    };
    look();
    return () => clearTimeout(timer);
  }, [requested]);
}
