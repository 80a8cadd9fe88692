// Kinds shared by alerts and toasts: they pick the icon and the colouring.
export type FeedbackType = "success" | "error" | "warning" | "info";
export type AlertType = FeedbackType;
export type ToastType = FeedbackType;
