// The icon of an alert or toast kind: tick, cross, triangle or "i", in a circle
// except the triangle. Decorative: the title beside it carries the meaning.
import { CircleCheck, CircleX, Info, TriangleAlert } from "lucide-react";
import type { FeedbackType } from "../types/feedback";

const ICONS = { success: CircleCheck, error: CircleX, warning: TriangleAlert, info: Info };

export function FeedbackIcon({ type, size = 24 }: { type: FeedbackType; size?: number }) {
  const Icon = ICONS[type];
  return <Icon size={size} aria-hidden="true" />;
}
